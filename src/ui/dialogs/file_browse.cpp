/*
 * Wraps the common open/save dialog and the shell folder browser, turning a script's request into
 * the structures they take and their answers into paths. RunFileBrowse converts the filter with
 * FileDialogFilter, runs the dialog inside a COM apartment and splits a multi-file answer into
 * full paths. RunFolderBrowse hands SelectStartFolder the start folder to preselect.
 */
#include "ui/dialogs/file_browse.h"

#include <commdlg.h>
#include <shlobj.h>

#include <cstring>

#include "sys/com_apartment.h"
#include "sys/handle.h"

namespace nb {

std::vector<char> FileDialogFilter(const std::string& filter) {
    std::vector<char> pairs(filter.begin(), filter.end());
    for (char& c : pairs)
        if (c == '|') c = '\0';
    // Without a trailing "|" the last pattern would run into whatever follows.
    while (pairs.size() < 2 || pairs[pairs.size() - 1] != '\0' || pairs[pairs.size() - 2] != '\0') pairs.push_back('\0');
    return pairs;
}

DialogAnswer RunFileBrowse(HWND owner, const FileBrowseRequest& request, std::vector<std::string>& paths) {
    std::vector<char> names(kFileNameBufferSize, '\0');
    // This leaves at least one zeroed character after the name, so the copied default stays
    // terminated.
    if (request.defaultFile.size() >= names.size()) return DialogAnswer::Failed;
    std::memcpy(names.data(), request.defaultFile.data(), request.defaultFile.size());
    const std::vector<char> filter = FileDialogFilter(request.filter);

    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.data();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = names.data();
    dialog.nMaxFile = static_cast<DWORD>(names.size());
    // Empty fields pass null so the dialog uses its own defaults.
    dialog.lpstrInitialDir = request.folder.empty() ? nullptr : request.folder.c_str();
    dialog.lpstrTitle = request.title.empty() ? nullptr : request.title.c_str();
    dialog.lpstrDefExt = request.defaultExtension.empty() ? nullptr : request.defaultExtension.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | (request.multiple ? OFN_ALLOWMULTISELECT : 0);
    ComApartment apartment;  // the Explorer-style dialog browses through the shell's COM objects
    const BOOL chosen = request.open ? ::GetOpenFileNameA(&dialog) : ::GetSaveFileNameA(&dialog);
    // A zero extended error means the user closed the dialog; any other code is a failure.
    if (!chosen) return ::CommDlgExtendedError() == 0 ? DialogAnswer::Cancelled : DialogAnswer::Failed;

    // One file: its full path. Several: the folder, then each name, NUL-separated.
    paths.clear();
    const char* first = names.data();
    const char* next = first + std::strlen(first) + 1;
    // A single choice is one path followed by an empty string, even with multiple selection on.
    if (!request.multiple || *next == '\0') {
        paths.emplace_back(first);
        return DialogAnswer::Ok;
    }
    // Example: the folder C:\Docs followed by a.txt and b.txt gives C:\Docs\a.txt and
    // C:\Docs\b.txt. A drive root already ends in a backslash and gets none added.
    std::string folder = first;
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    for (; *next != '\0'; next += std::strlen(next) + 1) paths.push_back(folder + next);
    return DialogAnswer::Ok;
}

namespace {

int CALLBACK SelectStartFolder(HWND dialog, UINT message, LPARAM, LPARAM data) {
    // TRUE tells the browser that `data` is a path string, not an item list.
    if (message == BFFM_INITIALIZED && data) ::SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, data);
    return 0;
}

}  // namespace

DialogAnswer RunFolderBrowse(HWND owner, const std::string& title, const std::string& folder, std::string& chosen) {
    ComApartment apartment;  // the new dialog style needs one
    BROWSEINFOA browse{};
    browse.hwndOwner = owner;
    browse.lpszTitle = title.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE;
    browse.lpfn = SelectStartFolder;
    browse.lParam = reinterpret_cast<LPARAM>(folder.c_str());
    unique_cotaskmem item(::SHBrowseForFolderA(&browse));
    // A null item list means the user cancelled. An item with no file-system path fails the
    // conversion below instead.
    if (!item) return DialogAnswer::Cancelled;
    char path[MAX_PATH] = {};
    if (!::SHGetPathFromIDListA(static_cast<PCIDLIST_ABSOLUTE>(item.get()), path)) return DialogAnswer::Failed;
    chosen = path;
    return DialogAnswer::Ok;
}

}  // namespace nb
