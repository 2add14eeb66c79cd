#pragma once
// Registers the classes of this module that a project file names, so the
// archive reader can create them. Screen, control and style classes are
// registered by the screen module (RegisterScreenClasses); a project file
// that holds screens needs both.
namespace nb {

class ClassRegistry;

// CQBEvent, CScreenListData, CServerFileLocation, CQBTTFInfo, CImageInfo,
// CWIZLanguageFile, CWIZMessageID, CSessionVar, CGlobalIncludeLuaFile.
// Calling it again is harmless.
void RegisterProjectClasses(ClassRegistry& registry);

}  // namespace nb
