#include "sys/session_fonts.h"

#include <windows.h>

#include <cstring>

#include "core/project/font_names.h"
#include "core/text/strings.h"
#include "sys/file_bytes.h"
#include "sys/file_system.h"
#include "sys/handle.h"

namespace nb {

namespace {

const DWORD kPrivateFont = 0x10;  // FR_PRIVATE
const int kMaxFolderCounter = 10000;

using AddFontResourceExFn = int(WINAPI*)(LPCSTR, DWORD, PVOID);
using RemoveFontResourceExFn = BOOL(WINAPI*)(LPCSTR, DWORD, PVOID);

// The graphics library as it is while the fonts are added or removed; the
// private registration calls are looked up, older systems lack them.
class GraphicsLibrary {
public:
    GraphicsLibrary() : module_(::LoadLibraryA("gdi32.dll")) {}
    template <typename Fn>
    Fn Find(const char* name) const {
        if (!module_) return nullptr;
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module_.get(), name)));
    }

private:
    unique_hmodule module_;
};

struct FamilyQuery {
    const char* faceName;
    bool found;
};

int CALLBACK OnFontFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD fontType, LPARAM lParam) {
    auto* query = reinterpret_cast<FamilyQuery*>(lParam);
    if ((fontType & TRUETYPE_FONTTYPE) && std::strcmp(font->lfFaceName, query->faceName) == 0) {
        query->found = true;
        return 0;
    }
    return 1;
}

// A font resource file that points at the TrueType file, for systems without
// private registration; such a font is visible to every program until removed.
bool AddThroughResourceFile(const std::string& base) {
    const std::string fon = base + ".FON";
    const std::string tft = base + ".TFT";
    if (!::CreateScalableFontResourceA(1 /* hidden */, fon.c_str(), tft.c_str(), nullptr)) return false;
    if (::AddFontResourceA(fon.c_str()) >= 1) return true;
    DeleteFileForced(fon);
    return false;
}

}  // namespace

bool TrueTypeFamilyExists(const std::string& faceName, unsigned char charSet) {
    LOGFONTA wanted{};
    wanted.lfCharSet = charSet;
    // The system's face names hold at most 31 characters; a longer name is cut
    // for the lookup and so never matches a family.
    std::strncpy(wanted.lfFaceName, faceName.c_str(), LF_FACESIZE - 1);
    unique_hdc dc(::CreateCompatibleDC(nullptr));
    if (!dc) return false;
    FamilyQuery query{faceName.c_str(), false};
    ::EnumFontFamiliesExA(dc.get(), &wanted, reinterpret_cast<FONTENUMPROCA>(OnFontFamily),
                          reinterpret_cast<LPARAM>(&query), 0);
    return query.found;
}

std::string CreatePrivateFontFolder(const std::string& parent) {
    for (int counter = 1; counter < kMaxFolderCounter; ++counter) {
        const std::string path = Format("%s\\_qb_tmpfnt_%d", parent.c_str(), counter);
        // Only a folder this call made is ours: a leftover or someone else's
        // folder of that name is never written into or removed.
        switch (CreateNewFolder(path)) {
            case NewFolderResult::Created: return path;
            case NewFolderResult::AlreadyExists: continue;
            case NewFolderResult::Failed: return std::string();
        }
    }
    return std::string();
}

void SessionFontManager::InstallFonts(const std::string& folder) {
    GraphicsLibrary graphics;
    const auto addPrivate = graphics.Find<AddFontResourceExFn>("AddFontResourceExA");

    for (CQBTTFInfo& font : fonts_) font.fontName = TakeUniqueFontName(font.fontName, usedNames);

    if (!folder.empty()) {
        fontFolder = folder + "\\";
    } else {
        if (fonts_.empty()) return;
        const std::string made = CreatePrivateFontFolder(TempFolderPath());
        if (made.empty()) return;
        fontFolder = made + "\\";
    }

    for (CQBTTFInfo& font : fonts_) {
        if (TrueTypeFamilyExists(font.fontName, font.charSet)) continue;
        const std::string base = fontFolder + FontFileStem(font.fontName);
        const std::string tft = base + ".TFT";
        if (WriteFileBytes(tft, font.fontData) != kFileCodeOk) continue;
        const bool added = addPrivate ? addPrivate(tft.c_str(), kPrivateFont, nullptr) >= 1
                                      : AddThroughResourceFile(base);
        if (added)
            font.installedBase = base;
        else
            DeleteFileForced(tft);
    }
}

void SessionFontManager::RemoveFonts() {
    GraphicsLibrary graphics;
    const auto removePrivate = graphics.Find<RemoveFontResourceExFn>("RemoveFontResourceExA");
    for (CQBTTFInfo& font : fonts_) {
        if (font.installedBase.empty()) continue;
        const std::string& base = font.installedBase;
        const bool removed = removePrivate ? removePrivate((base + ".TFT").c_str(), kPrivateFont, nullptr) != 0
                                           : ::RemoveFontResourceA((base + ".FON").c_str()) != 0;
        if (!removed) continue;
        DeleteFileForced(base + ".FON");
        DeleteFileForced(base + ".TFT");
        font.installedBase.clear();
    }
    // Succeeds only when nothing else is left in it (the session folder still
    // holds the resource files at this point; it goes later as a whole).
    if (!fontFolder.empty()) ::RemoveDirectoryA(TrimRightChars(fontFolder, "\\").c_str());
}

}  // namespace nb
