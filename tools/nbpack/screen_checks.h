#pragma once
// Checks of the screens in project.xml and server.xml that need more than
// the screen records: event scripts compiled (never run) and the images a
// screen's style names. Problems are "path:line: message" lines of the XML
// file.
#include <string>
#include <vector>

#include "core/project/image_record.h"
#include "screen_findings.h"

namespace nbpack {

// An event script that does not compile, at the line of the XML file where
// its failing line sits, with the script's own line:
// `project.xml:40: screen "Progress", event "On Start", script line 3: ...`.
void CheckScreenEventScripts(const std::string& xmlPath, const std::vector<ScreenEventScript>& scripts,
                             std::vector<std::string>& errors);

// An image name that the image table lacks as an image of the kind the
// screen looks up, or whose file resources/ lacks.
void CheckScreenImages(const std::string& xmlPath, const std::vector<ScreenImageName>& imageNames,
                       const std::vector<nb::CImageInfo>& images, const std::vector<std::string>& resourceFileNames,
                       std::vector<std::string>& errors);

}  // namespace nbpack
