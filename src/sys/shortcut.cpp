/*
 * Writes shell link files. CreateShortcut makes the folder when it is missing and checks the path
 * length. It then deletes any shortcut of the same name, builds a shell link object through COM,
 * copies the record into it and saves it through the link's IPersistFile interface. shortcutFile
 * changes only after a successful save.
 */
#include "sys/shortcut.h"

#include <windows.h>
#include <objidl.h>
#include <shlobj.h>

#include "sys/com_apartment.h"
#include "sys/file_system.h"
#include "sys/handle.h"

namespace nb {

namespace {

// The first call measures the text in wide characters and the second fills the string. Neither
// call counts a terminator, because the length is given explicitly. Empty text returns before any
// call is made.
std::wstring WideFromAnsi(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), &wide[0], length);
    return wide;
}

}  // namespace

ShortcutResult Shortcut::CreateShortcut(const ShortcutRecord& record) {
    if (!FolderExists(record.folder) && !CreateFolderPath(record.folder)) return ShortcutResult::FolderFailed;
    const std::string file = record.folder + "\\" + record.name + ".lnk";
    // The length is checked before anything is deleted, so a path that is too long leaves an
    // existing shortcut in place. For example, a 200-character folder, "\", a 45-character name
    // and ".lnk" make 250, which returns PathTooLong.
    if (file.size() > kMaxShortcutPathLength) return ShortcutResult::PathTooLong;
    // The result is ignored. Only the first of ".lnk", ".pif" or ".url" found is removed.
    DeleteShortcut(record.folder, record.name);

    // Declared before the COM pointers, so they are released before the apartment ends.
    ComApartment apartment;
    unique_com<IShellLinkA> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                  reinterpret_cast<void**>(link.put())))) {
        return ShortcutResult::LinkFailed;
    }
    // The link keeps whatever the system accepts of each property; only a
    // link that cannot be saved is a failure.
    link.get()->SetPath(record.target.c_str());
    link.get()->SetArguments(record.arguments.c_str());
    link.get()->SetShowCmd(record.showCommand);
    link.get()->SetIconLocation(record.iconFile.c_str(), record.iconIndex);
    link.get()->SetWorkingDirectory(record.workingFolder.c_str());
    link.get()->SetDescription(record.description.c_str());
    if (record.hotKey != 0) link.get()->SetHotkey(record.hotKey);

    unique_com<IPersistFile> persist;
    if (FAILED(link.get()->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(persist.put())))) {
        return ShortcutResult::LinkFailed;
    }
    // IPersistFile::Save takes a wide path, so the ANSI path is converted. TRUE makes the saved
    // file the link's current file.
    if (FAILED(persist.get()->Save(WideFromAnsi(file).c_str(), TRUE))) return ShortcutResult::LinkFailed;
    shortcutFile = file;
    return ShortcutResult::Created;
}

bool Shortcut::DeleteShortcut(const std::string& folder, const std::string& name) {
    // The search stops at the first extension that exists, and the result is that one deletion's
    // outcome.
    for (const char* extension : {".lnk", ".pif", ".url"}) {
        const std::string file = folder + "\\" + name + extension;
        if (FileExists(file)) return ::DeleteFileA(file.c_str()) != 0;
    }
    return true;
}

}  // namespace nb
