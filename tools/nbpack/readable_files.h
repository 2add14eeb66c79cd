#pragma once
// The files dump and dump-server make for a publisher to read and edit:
// project.xml, server.xml and the scripts. They are written as UTF-8; the
// records they come from hold the project's code page.
#include <vector>

#include "project_folder.h"

namespace nbpack {

// Converts every .xml and .lua file of `files` from the code page into
// UTF-8; other files (fonts) stay as they are. The XML writers put the
// records' texts into the document byte for byte and write all markup in
// ASCII, so converting the whole saved document converts exactly its texts.
void ConvertReadableFilesToUtf8(std::vector<FolderFile>& files, int codePage);

}  // namespace nbpack
