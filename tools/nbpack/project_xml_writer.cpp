/*
 * Turns ProjectData into the files of a project folder. ProjectFolderWriter builds project.xml
 * with pugixml by walking each record's VisitFields field list through an ElementWriter. It also
 * collects the script and font files the elements point to. A record that owns a file gets a
 * unique path from FileOf before its fields are written, and its file attribute holds that path.
 * At the end project.xml is written out as UTF-8 and placed first, ahead of the other files in the
 * order they were met.
 */
#include "project_xml_writer.h"

#include <cstring>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "core/project/language_xml.h"
#include "core/project/xml_text.h"
#include "core/screens/screen_list_xml.h"
#include "core/xml/xml_string.h"
#include "project_xml_names.h"
#include "safe_file_name.h"

namespace nbpack {
namespace {

// Copies the chars as bytes with no conversion, so script texts keep their CR LF line ends.
std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The part of a design-time path after its last separator, without extension.
std::string StemOfDesignPath(const std::string& path) {
    std::string name = path.substr(path.find_last_of("\\/") + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

// Writes every record through its field list (one ElementWriter per
// element); what project.xml adds — file names for scripts and fonts, the
// order of identifying attributes — is handled here.
class ProjectFolderWriter {
public:
    explicit ProjectFolderWriter(const nb::ProjectData& project) : project_(project) {}

    std::vector<FolderFile> Write() {
        pugi::xml_node root = document_.append_child("NovabridgeProject");
        // The root always carries formatVersion 1, which the reader's Version does not read back.
        root.append_attribute("formatVersion").set_value(1);
        WriteRecord(root, project_);

        const std::string xml = nb::XmlDocumentText(document_, "  ", pugi::format_default, pugi::encoding_utf8);
        // Inserted at the front only now, because the XML text is final only after every record,
        // and so every file, is written.
        files_.insert(files_.begin(), FolderFile{kProjectXmlName, BytesOf(xml)});
        return std::move(files_);
    }

private:
    class ElementWriter {
    public:
        ElementWriter(ProjectFolderWriter& owner, pugi::xml_node element, std::string file)
            : owner_(owner), element_(element), file_(std::move(file)) {}

        void Version() {}
        void Int(const char* name, std::int32_t value, nb::XmlRule = nb::XmlRule::Optional) {
            Set(name, std::to_string(value));
        }
        void Byte(const char* name, std::uint8_t value) { Set(name, std::to_string(value)); }
        void Choice(const char* name, std::int32_t value, const nb::FieldWords& words) {
            Set(name, words.WordOf(value));
        }
        void Text(const char* name, const std::string& value, nb::XmlRule rule = nb::XmlRule::Optional) {
            // Only OmitEmpty drops an empty value. Optional and Required texts are written even
            // when empty, so the reader sees the attribute.
            if (rule != nb::XmlRule::OmitEmpty || !value.empty()) Set(name, value);
        }
        void Script(const char* name, const std::string& text) {
            // The attribute names the path FileOf chose, and the text becomes that file byte for
            // byte.
            Set(name, file_);
            owner_.files_.push_back({file_, BytesOf(text)});
        }
        void FileData(const char* name, const std::vector<std::uint8_t>& bytes) {
            Set(name, file_);
            owner_.files_.push_back({file_, bytes});
        }
        void TextList(const nb::ListKeys& keys, const std::vector<std::string>& values) {
            pugi::xml_node list = element_.append_child(keys.list);
            // The list element is written even when there are no values.
            for (const std::string& value : values)
                list.append_child(keys.item).append_attribute(keys.attribute).set_value(value.c_str());
        }
        template <class R>
        void Record(const char* name, const R& record) {
            owner_.WriteRecord(element_.append_child(name), record);
        }
        template <class R>
        void RecordList(const nb::ListKeys& keys, const std::vector<R>& records) {
            pugi::xml_node list = element_.append_child(keys.list);
            for (const R& record : records) owner_.WriteItem(list, keys.item, record);
        }
        void OwnEntry(const char* name, std::int32_t value) { nb::AppendIntegerElement(element_, name, value); }

    private:
        // An attribute of the element, or of its child for a "Group/name".
        void Set(const char* name, const std::string& value) {
            pugi::xml_node target = element_;
            // For "Group/name", child <Group> is made on first use and reused after, so grouped
            // fields share one child.
            if (const char* slash = std::strchr(name, '/')) {
                const std::string group(name, slash);
                target = element_.child(group.c_str());
                if (!target) target = element_.append_child(group.c_str());
                name = slash + 1;
            }
            target.append_attribute(name).set_value(value.c_str());
        }

        ProjectFolderWriter& owner_;
        pugi::xml_node element_;
        std::string file_;  // for a record with a file of its own
    };

    template <class R>
    void WriteRecord(pugi::xml_node element, const R& record) {
        // FileOf runs first, so file names are claimed in the order records are written. A later
        // record with the same name gets another unique name from the set.
        ElementWriter visitor(*this, element, FileOf(record));
        R::VisitFields(record, visitor);
        // Runs after all fields, and only on the element and its direct children, so group
        // children also get their leading attributes first.
        PutLeadingNamesFirst(element);
        for (pugi::xml_node child : element.children()) PutLeadingNamesFirst(child);
    }

    template <class R>
    void WriteItem(pugi::xml_node list, const char* item, const R& record) {
        WriteRecord(list.append_child(item), record);
    }
    // Language tables and screen lists have XML forms of their own.
    void WriteItem(pugi::xml_node list, const char*, const nb::CWIZLanguageFile& table) {
        // The language writer appends its own element to the list, so the item name is not used.
        nb::WriteLanguageFileXml(list, table);
    }
    void WriteItem(pugi::xml_node list, const char*, const nb::CScreenListData& screens) {
        nb::WriteScreenListXml(list, screens);
    }

    // Where a record's file goes: named scripts by name, include scripts by
    // their design-time file name, fonts by face name; unique in each folder.
    template <class R>
    std::string FileOf(const R&) {
        // Records without a file of their own get an empty path.
        return {};
    }
    std::string FileOf(const nb::CQBEvent& event) {
        // Each kind of file has its own set that lasts for the whole project, so names are unique
        // within their folder only.
        return "scripts/" + UniqueSafeFileName(event.Name, ".lua", scriptNames_);
    }
    std::string FileOf(const nb::CGlobalIncludeLuaFile& include) {
        return "scripts/include/" + UniqueSafeFileName(StemOfDesignPath(include.filePath), ".lua", includeNames_);
    }
    std::string FileOf(const nb::CQBTTFInfo& font) {
        return "fonts/" + UniqueSafeFileName(font.fontName, ".ttf", fontNames_);
    }

    const nb::ProjectData& project_;
    pugi::xml_document document_;
    std::set<std::string> scriptNames_;
    std::set<std::string> includeNames_;
    std::set<std::string> fontNames_;
    std::vector<FolderFile> files_;
};

}  // namespace

std::vector<FolderFile> WriteProjectFolder(const nb::ProjectData& project) {
    return ProjectFolderWriter(project).Write();
}

}  // namespace nbpack
