#pragma once
// What the readers of project.xml and server.xml share: the folder, the XML
// file's text (for line numbers) and the list problems go to, as
// "path:line: message".
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/project/screen_list.h"

namespace nbpack {

class CXmlFolderReader {
protected:
    CXmlFolderReader(std::filesystem::path folder, const char* xmlName, std::vector<std::string>& errors);

    // Reads and parses the XML file into `document`; its root element when
    // it is named `rootName`, otherwise an empty node after saying why.
    pugi::xml_node Load(pugi::xml_document& document, const char* rootName);

    void Error(const pugi::xml_node& node, const std::string& message);
    int LineOf(const pugi::xml_node& node) const;
    static std::int32_t Integer(const pugi::xml_node& node, const char* name, std::int32_t fallback);

    // A file named relative to the folder, with either separator. `shownPath`
    // is the path the messages show.
    bool ReadFolderFile(const pugi::xml_node& node, std::string relative, std::string& shownPath,
                        std::vector<std::uint8_t>& bytes);

    // The screen lists whose screens and controls all read.
    void ReadScreenLists(const pugi::xml_node& lists, std::vector<nb::CScreenListData>& into);

    std::filesystem::path folder_;

private:
    std::string xmlPath_;
    std::string xmlText_;
    std::vector<std::string>& errors_;
};

}  // namespace nbpack
