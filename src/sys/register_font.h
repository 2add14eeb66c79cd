#pragma once
// Installs a font file for good: adds it to the system's font table and
// records it under the registry's font list, or undoes both.
#include <string>

namespace nb {

class FontRegistrar {
public:
    enum Result { kDone = 0, kFileMissing = 1, kNameEmpty = 2, kFontTableFailed = 3, kRegistryFailed = 4 };

    std::string fontFile;
    std::string fontName;  // the registry value name, e.g. "Sample Sans (TrueType)"
    int broadcast = 1;     // tell the top-level windows the fonts changed

    int Register() const;
    int Unregister() const;
};

// The session-only halves: add or remove the font resource, telling the
// top-level windows on success. False when the system refused.
bool AddSessionFont(const std::string& fontFile, bool broadcast);
bool RemoveSessionFont(const std::string& fontFile, bool broadcast);

// The registry key of the font list for this system family.
const char* FontListKey();

}  // namespace nb
