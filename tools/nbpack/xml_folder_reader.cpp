/*
 * Implements the reading steps that the project.xml and server.xml readers share. Load reads the
 * file once into xmlText_ and parses it, keeping CR LF. It then checks the root's name and code
 * page and converts the whole tree, so later reads see code-page text. Load must run first: until
 * then codePage_ is the default, and LineOf has no text or moved lines to count from. LineOf looks
 * in movedLines_, filled by the conversion, before counting offsets in xmlText_. ReadScreenLists
 * tries each screen and control before keeping a list, and gathers event scripts and image names
 * into ScreenFindings.
 */
#include "xml_folder_reader.h"

#include <memory>
#include <system_error>
#include <utility>

#include "core/project/image_record.h"
#include "core/project/xml_text.h"
#include "core/screens/control_factory.h"
#include "core/screens/screen_factory.h"
#include "core/screens/screen_list_xml.h"
#include "code_page.h"
#include "file_bytes.h"
#include "script_line_endings.h"
#include "xml_code_page.h"
#include "xml_line.h"

namespace nbpack {

namespace fs = std::filesystem;

// errors is held by reference, so the caller's vector must outlive the reader.
XmlFolderReader::XmlFolderReader(fs::path folder, const char* xmlName, std::vector<std::string>& errors)
    : folder_(std::move(folder)),
      xmlPath_((folder_ / xmlName).string()),
      codePage_(kDefaultCodePage),
      errors_(errors) {}

pugi::xml_node XmlFolderReader::Load(pugi::xml_document& document, const char* rootName) {
    // xmlText_ is kept for the reader's whole life, because every line number is counted from
    // offsets into it.
    if (!ReadFileText(xmlPath_, xmlText_)) {
        errors_.push_back(xmlPath_ + ": cannot read the file");
        return {};
    }
    // Without parse_eol, CR LF inside texts (messages, screen texts) stays as written.
    const pugi::xml_parse_result parsed =
        document.load_buffer(xmlText_.data(), xmlText_.size(), pugi::parse_default & ~pugi::parse_eol);
    if (!parsed) {
        // A failed parse leaves no node to ask, so the line comes from the byte offset in the
        // parse result.
        errors_.push_back(xmlPath_ + ":" + std::to_string(LineOfOffset(xmlText_, parsed.offset)) + ": " +
                          parsed.description());
        return {};
    }
    const pugi::xml_node root = document.child(rootName);
    if (!root) {
        // The message is placed on the first top-level node, the element that stands where the
        // root should be.
        Error(document.first_child(), std::string("the root element must be <") + rootName + ">");
        return root;
    }
    std::string message;
    // A bad codePage value stops before any conversion, so the tree is not converted into a code
    // page the file did not ask for.
    if (!CodePageOfRoot(root, codePage_, message)) {
        Error(root, message);
        return {};
    }
    // Conversion problems are reported, but the root is still returned. Reading then goes on, so
    // one run lists the later problems too.
    for (const XmlLineProblem& problem : ConvertXmlTreeToAnsi(document, xmlText_, codePage_, movedLines_)) {
        errors_.push_back(xmlPath_ + ":" + std::to_string(problem.line) + ": " + problem.message);
    }
    return root;
}

void XmlFolderReader::Error(const pugi::xml_node& node, const std::string& message) {
    errors_.push_back(xmlPath_ + ":" + std::to_string(LineOf(node)) + ": " + message);
}

int XmlFolderReader::LineOf(const pugi::xml_node& node) const {
    // A node whose name or value was replaced no longer points into the parsed buffer, so its
    // saved line must come before LineOfNode.
    const auto moved = movedLines_.find(node.internal_object());
    return moved != movedLines_.end() ? moved->second : LineOfNode(xmlText_, node);
}

std::int32_t XmlFolderReader::Integer(const pugi::xml_node& node, const char* name, std::int32_t fallback) {
    const pugi::xml_attribute attribute = node.attribute(name);
    // A missing attribute gives fallback; a present value, well formed or not, is left to
    // ParseXmlInteger.
    return attribute ? nb::ParseXmlInteger(attribute.value()) : fallback;
}

bool XmlFolderReader::ReadFolderFile(const pugi::xml_node& node, std::string relative, std::string& shownPath,
                                     std::vector<std::uint8_t>& bytes) {
    // relative is taken by value because it is rewritten here. Backslashes become '/' and
    // make_preferred then turns them into the system's separator, so "scripts\main.lua" and
    // "scripts/main.lua" name the same file.
    for (char& c : relative) {
        if (c == '\\') c = '/';  // either separator, on every system
    }
    const fs::path path = folder_ / fs::path(relative).make_preferred();
    shownPath = path.string();
    // A name the file system refuses (too long, say) is a file not found, not a throw.
    std::error_code error;
    // A directory with the given name also counts as not found, since only regular files pass.
    if (!fs::is_regular_file(path, error) || !ReadFileBytes(path, bytes)) {
        Error(node, "file not found: " + shownPath);
        return false;
    }
    return true;
}

bool XmlFolderReader::ReadScriptText(const pugi::xml_node& node, const std::string& relative, std::string& shownPath,
                                     std::string& text) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFolderFile(node, relative, shownPath, bytes)) return false;
    std::string utf8(bytes.begin(), bytes.end());
    // rfind with position 0 matches only at the start, so only a leading byte-order mark is
    // removed. The mark holds no '\n', so line counting is not shifted.
    if (utf8.rfind("\xEF\xBB\xBF", 0) == 0) utf8.erase(0, 3);
    const AnsiConversion converted = Utf8ToAnsi(utf8, codePage_, text);
    if (!converted.ok) {
        errors_.push_back(shownPath + ":" + std::to_string(LineOfOffset(utf8, static_cast<std::ptrdiff_t>(converted.offset))) +
                          ": " + converted.message);
        return false;
    }
    // Line endings are changed only after conversion, so a conversion error's offset still points
    // into the file as written.
    text = ToStoredLineEndings(text);
    return true;
}

// The screen readers leave out what they cannot read; a project or server file
// must not lose screens or controls silently, so each one is tried here first.
void XmlFolderReader::ReadScreenLists(const pugi::xml_node& lists, std::vector<nb::CScreenListData>& into,
                                      ScreenFindings& findings) {
    // A list with any unreadable screen or control is not added. Each bad one gets its own error,
    // so a single run reports them all rather than only the first.
    for (const pugi::xml_node listNode : lists.children("ScreenList")) {
        bool listOk = true;
        for (const pugi::xml_node screen : listNode.child("VQ20Screens").children("Screen")) {
            const std::shared_ptr<nb::CWIZScreenBase> read = nb::ReadScreenXml(screen, true);
            if (!read) {
                Error(screen, "unknown screen type \"" + std::string(screen.child_value("Type")) +
                                  "\" (or the screen has no Name)");
                listOk = false;
                continue;
            }
            // Findings are noted for each screen that reads, even when its list is dropped later
            // for another screen's or control's fault.
            NoteScreenFindings(screen, *read, findings);
            for (const pugi::xml_node control : screen.child("Controls").children("Control")) {
                if (!nb::ReadControlXml(control)) {
                    Error(control, "unknown control type \"" + std::string(control.child_value("Type")) + "\"");
                    listOk = false;
                }
            }
        }
        nb::CScreenListData list;
        // A list without a <Name> is reported even when its screens all read. A named list with
        // bad screens is only left out, with the per-screen errors already given.
        if (!nb::ReadScreenListXml(listNode, list)) {
            Error(listNode, "<ScreenList> needs a <Name>");
        } else if (listOk) {
            into.push_back(std::move(list));
        }
    }
}

// Event scripts are noted as written in <Events>, so a script with a syntax
// error is found even where the screen's own reading would drop the event.
void XmlFolderReader::NoteScreenFindings(const pugi::xml_node& screenElement, const nb::CWIZScreenBase& screen,
                                         ScreenFindings& findings) const {
    for (const pugi::xml_node event : screenElement.child("Events").children("Event")) {
        const pugi::xml_node script = event.child("Script");
        // Events missing a <Name> or a <Script>, or with empty script text, give nothing to check.
        if (!event.child("Name") || !script) continue;
        const std::string text = nb::ElementText(script);
        if (text.empty()) continue;
        // The first text or CDATA child is searched for past any other children, and its line is
        // given for the script. Without one, the <Script> element's line is used.
        pugi::xml_node firstText = script.first_child();
        while (firstText && firstText.type() != pugi::node_pcdata && firstText.type() != pugi::node_cdata)
            firstText = firstText.next_sibling();
        findings.eventScripts.push_back(
            {screen.name, nb::ElementText(event.child("Name")), text, LineOf(firstText ? firstText : script)});
    }
    const nb::CStyleData& style = screen.styleData;
    const pugi::xml_node styleElement = screenElement.child("StyleData");
    // The entries hold references to the screen's style strings, which live as long as screen
    // does.
    const struct {
        const char* element;
        const std::string& imageName;
        std::int32_t kind;
    } images[] = {
        {"TBIMG", style.topBannerImage, nb::kImageTopBanner},
        {"SBIMG", style.sideBannerImage, nb::kImageSideBanner},
        {"BDIMG", style.bodyImage, style.bodyFill != 0 ? nb::kImageBodyFill : nb::kImageBody},
    };
    for (const auto& image : images) {
        // Unset images are skipped, so only named images reach the checks.
        if (image.imageName.empty()) continue;
        findings.imageNames.push_back(
            {screen.name, image.element, image.imageName, image.kind, LineOf(styleElement.child(image.element))});
    }
}

}  // namespace nbpack
