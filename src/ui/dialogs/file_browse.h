#pragma once
// The system's file and folder choosers.
#include <windows.h>

#include <string>
#include <vector>

#include "ui/dialogs/input_box.h"

namespace nb {

struct FileBrowseRequest {
    bool open = true;          // the open dialog, else the save dialog
    std::string title;
    std::string folder;        // where it starts
    std::string filter;        // "Text (*.txt)|*.txt|All (*.*)|*.*|", the last "|" optional
    std::string defaultFile;
    std::string defaultExtension;
    bool multiple = false;
};

// The chooser's name buffer, in characters.
constexpr size_t kFileNameBufferSize = 30000;

// The filter as the dialog takes it: each "|" a NUL, ending in two NULs
// whether or not the text ends with "|".
std::vector<char> FileDialogFilter(const std::string& filter);

// `paths` receives the full path of every chosen file. Failed when the
// dialog could not be shown (a default name longer than the buffer too).
DialogAnswer RunFileBrowse(HWND owner, const FileBrowseRequest& request, std::vector<std::string>& paths);

// `folder` starts selected; `chosen` receives the folder on OK.
DialogAnswer RunFolderBrowse(HWND owner, const std::string& title, const std::string& folder, std::string& chosen);

}  // namespace nb
