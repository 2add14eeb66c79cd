#pragma once
// The project the data file holds, the server file fetched or loaded last, and
// what the session made of them: languages, session variables, fonts.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/project/client_data.h"
#include "core/project/font_record.h"
#include "core/project/image_record.h"
#include "core/project/language_manager.h"
#include "core/project/language_records.h"
#include "core/project/session_variables.h"
#include "core/serverfile/server_file_data.h"
#include "core/signing/data_file_keys.h"
#include "core/signing/signature_file.h"
#include "sys/session_fonts.h"

namespace nb {

struct LoadedProject {
    LoadedProject() = default;
    LoadedProject(const LoadedProject&) = delete;  // fontManager refers to fonts
    LoadedProject& operator=(const LoadedProject&) = delete;

    // The screen list of that exact name: the project's first, then the
    // server file's; null when neither has one.
    const CScreenListData* FindScreenList(const std::string& name) const;
    // The current language's text for an identifier; the identifier itself when
    // the language has none.
    std::string LocalizedText(const std::string& id) const;

    ClientData clientData;
    std::vector<CGlobalIncludeLuaFile> includeScripts;
    std::vector<CQBTTFInfo> fonts;
    SessionFontManager fontManager{fonts};  // installs and removes the fonts above
    std::vector<CImageInfo> images;
    std::vector<CWIZLanguageFile> languages;
    std::int32_t projectDTValue = 0;  // the second project file's value, carried
    RuntimeLanguageManager languageManager;
    // The resource files start-up extracted into the session folder.
    std::vector<std::string> extractedFiles;
    SessionVariableManager sessionVariables;
    ServerFileData serverFile;
    // The public keys server files must be signed with, read at start-up;
    // kNone leaves server files unsigned as they always were.
    EDataFileKeys signingKeysState = EDataFileKeys::kNone;
    SigningKeys signingKeys;
    std::string signingKeysError;  // why the keys cannot be read (kBroken)
    // The signature of the server file read last, when the data file holds
    // signing keys: its payload list binds the downloads to sizes and digests.
    std::optional<SignatureFile> signedServerFile;
};

}  // namespace nb
