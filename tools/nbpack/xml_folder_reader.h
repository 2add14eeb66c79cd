#pragma once
// What the readers of project.xml and server.xml share: the folder, the XML
// file's text (for line numbers) and the list problems go to, as
// "path:line: message".
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/project/screen_list.h"
#include "core/screens/screen_base.h"
#include "screen_findings.h"

namespace nbpack {

class XmlFolderReader {
protected:
    XmlFolderReader(std::filesystem::path folder, const char* xmlName, std::vector<std::string>& errors);

    // Reads and parses the XML file into `document`; its root element when
    // it is named `rootName`, otherwise an empty node after saying why. The
    // tree's texts are then in the code page the root names (1252 when it
    // names none), as the records hold them.
    pugi::xml_node Load(pugi::xml_document& document, const char* rootName);

    void Error(const pugi::xml_node& node, const std::string& message);
    int LineOf(const pugi::xml_node& node) const;
    static std::int32_t Integer(const pugi::xml_node& node, const char* name, std::int32_t fallback);

    // A file named relative to the folder, with either separator. `shownPath`
    // is the path the messages show.
    bool ReadFolderFile(const pugi::xml_node& node, std::string relative, std::string& shownPath,
                        std::vector<std::uint8_t>& bytes);
    // A script file: UTF-8 (a leading byte-order mark is skipped) converted
    // into the code page of the XML file, with CR LF line ends as the
    // project stores them. A character the code page lacks is an error
    // naming the script's file and line.
    bool ReadScriptText(const pugi::xml_node& node, const std::string& relative, std::string& shownPath,
                        std::string& text);

    // The screen lists whose screens and controls all read; `findings` gets
    // the event scripts and image names of every screen that read, with
    // their lines, for the checks that need more than this file.
    void ReadScreenLists(const pugi::xml_node& lists, std::vector<nb::CScreenListData>& into,
                         ScreenFindings& findings);

    std::filesystem::path folder_;

private:
    void NoteScreenFindings(const pugi::xml_node& screenElement, const nb::CWIZScreenBase& screen,
                            ScreenFindings& findings) const;

    std::string xmlPath_;
    std::string xmlText_;
    int codePage_;
    std::map<const void*, int> movedLines_;  // lines of the nodes the conversion replaced
    std::vector<std::string>& errors_;
};

}  // namespace nbpack
