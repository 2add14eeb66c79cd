#pragma once
// The shell's special folders by their shell numbers (CSIDL values), with the
// registry's record of them when the shell has no answer.
#include <string>

namespace nb {

// The folders scripts may ask for (Shell.GetFolder's list), by their shell
// numbers; each but the local application data has an SHF_* global.
enum SpecialFolderId : int {
    kFolderStartMenuPrograms = 2,
    kFolderMyDocuments = 5,
    kFolderStartup = 7,
    kFolderStartMenu = 11,
    kFolderMyMusic = 13,
    kFolderMyVideos = 14,
    kFolderDesktop = 16,
    kFolderFonts = 20,
    kFolderStartMenuCommon = 22,
    kFolderStartMenuProgramsCommon = 23,
    kFolderStartupCommon = 24,
    kFolderDesktopCommon = 25,
    kFolderApplicationData = 26,
    kFolderLocalApplicationData = 28,
    kFolderApplicationDataCommon = 35,
    kFolderProgramFiles = 38,
    kFolderMyPictures = 39,
    kFolderCommonFiles = 43,
    kFolderCommonDocuments = 46,
    kFolderMyMusicCommon = 53,
    kFolderMyPicturesCommon = 54,
    kFolderMyVideosCommon = 55,
};

// True for the numbers scripts may ask for (Shell.GetFolder's list).
bool IsKnownSpecialFolder(int folderId);

// The folder's path, or "" when the number is unknown or neither the shell nor
// the registry gives a path of at least three characters.
std::string SpecialFolderPath(int folderId);

}  // namespace nb
