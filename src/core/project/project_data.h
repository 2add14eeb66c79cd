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
#include "core/records/field_equality.h"
#include "core/records/field_keys.h"

namespace nb {

struct ProjectData {
    ClientData clientData;
    std::vector<CQBTTFInfo> fonts;
    std::vector<CImageInfo> images;
    std::vector<CWIZLanguageFile> languages;
    std::vector<CSessionVar> sessionVariables;  // in project order
    // The first one is the project's constants script.
    std::vector<CGlobalIncludeLuaFile> includeScripts;
    // The value of the separate `_VQProjDT.dat` entry; carried, not interpreted.
    std::int32_t dtValue = 0;

    // `_VQProj.dat` after its format integer; the DT value is an entry of its own.
    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Record("Client", record.clientData);
        visitor.RecordList(ListKeys{"Fonts", "Font"}, record.fonts);
        visitor.RecordList(ListKeys{"Images", "Image"}, record.images);
        visitor.RecordList(ListKeys{"Languages", "WIZ70Messages"}, record.languages);
        visitor.RecordList(ListKeys{"SessionVariables", "Variable"}, record.sessionVariables);
        visitor.RecordList(ListKeys{"IncludeScripts", "IncludeScript"}, record.includeScripts);
        visitor.OwnEntry("DTValue", record.dtValue);
    }

    bool operator==(const ProjectData& other) const { return FieldsEqual(*this, other); }
    bool operator!=(const ProjectData& other) const { return !(*this == other); }
};

}  // namespace nb
