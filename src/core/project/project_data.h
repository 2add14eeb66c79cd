#pragma once
// Everything the data file's project entries hold, as plain values: what the
// project-file reader produces and the writer takes.
#include <cstdint>
#include <vector>

#include "core/project/client_data.h"
#include "core/project/font_record.h"
#include "core/project/image_record.h"
#include "core/project/include_script.h"
#include "core/project/language_records.h"
#include "core/project/session_var_record.h"

namespace nb {

struct CProjectData {
    CClientData clientData;
    std::vector<CQBTTFInfo> fonts;
    std::vector<CImageInfo> images;
    std::vector<CWIZLanguageFile> languages;
    std::vector<CSessionVar> sessionVariables;  // in project order
    // The first one is the project's constants script.
    std::vector<CGlobalIncludeLuaFile> includeScripts;
    // The value of the separate `_VQProjDT.dat` entry; carried, not interpreted.
    std::int32_t dtValue = 0;

    bool operator==(const CProjectData& other) const {
        return clientData == other.clientData && fonts == other.fonts && images == other.images &&
               languages == other.languages && sessionVariables == other.sessionVariables &&
               includeScripts == other.includeScripts && dtValue == other.dtValue;
    }
    bool operator!=(const CProjectData& other) const { return !(*this == other); }
};

}  // namespace nb
