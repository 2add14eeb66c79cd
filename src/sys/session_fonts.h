#pragma once
// The project's TrueType fonts, made available to this process for one session
// and taken away again afterwards; the system's own fonts are never touched.
#include <string>
#include <vector>

#include "core/project/font_record.h"

namespace nb {

class SessionFontManager {
public:
    // The records stay with their owner (the session); the manager fills in
    // their unique names and installed paths.
    explicit SessionFontManager(std::vector<CQBTTFInfo>& fonts) : fonts_(fonts) {}

    // Writes each font the system lacks into the folder (a private
    // "_qb_tmpfnt_<n>" folder under the temporary folder when it is empty) and
    // registers it for this process. A font that cannot be written or
    // registered is simply not available.
    void InstallFonts(const std::string& folder);
    // Unregisters the installed fonts, deletes their files and removes the font
    // folder when that is left empty.
    void RemoveFonts();

    std::vector<std::string> usedNames;
    std::string fontFolder;  // with a trailing backslash

private:
    std::vector<CQBTTFInfo>& fonts_;
};

// Whether the system has a TrueType family of exactly this face name for the
// character set. Raster or vector fonts of that name do not count.
bool TrueTypeFamilyExists(const std::string& faceName, unsigned char charSet);

// Makes "<temp>\_qb_tmpfnt_<n>" for the first n from 1 that this call could
// create itself; "" when none could be made.
std::string CreatePrivateFontFolder(const std::string& parent);

}  // namespace nb
