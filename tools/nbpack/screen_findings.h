#pragma once
// What the checks need to know about the screens of project.xml or
// server.xml beyond their records: where each event script and each image
// name sits in the XML file, so a problem can name the line.
#include <cstdint>
#include <string>
#include <vector>

namespace nbpack {

// An event script written inside a screen's <Events>.
struct ScreenEventScript {
    std::string screenName;
    std::string eventName;
    std::string text;
    int firstLine = 0;  // the line of the XML file where the script text starts
};

// An image name of a screen's style (TBIMG, SBIMG, BDIMG) with the image kind
// the screen looks it up as.
struct ScreenImageName {
    std::string screenName;
    const char* element = "";  // "TBIMG", "SBIMG" or "BDIMG"
    std::string imageName;
    std::int32_t kind = 0;
    int line = 0;
};

struct ScreenFindings {
    std::vector<ScreenEventScript> eventScripts;
    std::vector<ScreenImageName> imageNames;
};

}  // namespace nbpack
