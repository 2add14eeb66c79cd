/*
 * Reads project.xml into a ProjectFolderRead. ProjectXmlReader loads the root and reads the
 * project record through its VisitFields field list. One ElementReader per element queues each
 * field, sorts the queue by XmlRank, then runs it. Nested records and lists recurse through
 * ReadRecord and ReadList; language tables and screen lists go to their own XML readers. Files
 * named by a file attribute are read from the folder, script texts are also kept in
 * result.scripts, and names expected in resources/ become ResourceReferences. Problems go into
 * result.errors.
 */
#include "project_xml_reader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <utility>

#include <pugixml.hpp>

#include "core/project/language_xml.h"
#include "core/project/xml_text.h"
#include "project_xml_names.h"
#include "xml_folder_reader.h"

namespace nbpack {
namespace {

namespace fs = std::filesystem;

// Reading state: the result being filled. Records are read through their
// field lists (one ElementReader per element); what project.xml adds to a
// list — files, resources the project expects, required attributes — is
// handled here.
class ProjectXmlReader : private XmlFolderReader {
public:
    // The base class writes into result.errors, so its messages and this class's share one list;
    // result must outlive the reader.
    ProjectXmlReader(fs::path folder, ProjectFolderRead& result)
        : XmlFolderReader(std::move(folder), kProjectXmlName, result.errors), result_(result) {}

    void Read() {
        pugi::xml_document document;
        // An empty root means nothing more is read; whatever Load reported stays in the errors.
        const pugi::xml_node root = Load(document, "NovabridgeProject");
        if (root) ReadRecord(root, result_.project);
    }

private:
    // Reads one record's element. Fields are read in project.xml's order (see
    // project_xml_names.h) so problems are reported in the order of the file;
    // after a required value is missing, the rest of the record is not looked at.
    class ElementReader {
    public:
        ElementReader(ProjectXmlReader& owner, const pugi::xml_node& element) : owner_(owner), element_(element) {}

        void Version() {}
        // Every field method only queues a lambda that holds references into the record and this
        // reader. Nothing is read until Finish, which ReadRecord calls while both are alive.
        void Int(const char* name, std::int32_t& value, nb::XmlRule = nb::XmlRule::Optional) {
            Later(name, [this, name, &value] {
                // A missing attribute leaves the record's value as it was; the rule argument is
                // not checked for integers.
                if (const pugi::xml_attribute attribute = Attribute(name)) value = nb::ParseXmlInteger(attribute.value());
            });
        }
        void Byte(const char* name, std::uint8_t& value) {
            Later(name, [this, name, &value] {
                if (const pugi::xml_attribute attribute = Attribute(name))
                    value = static_cast<std::uint8_t>(nb::ParseXmlInteger(attribute.value()));
            });
        }
        void Choice(const char* name, std::int32_t& value, const nb::FieldWords& words) {
            Later(name, [this, name, &value, &words] {
                const pugi::xml_attribute attribute = Attribute(name);
                // Unlike Int, a missing attribute does not keep the old value; it sets
                // words.whenMissing.
                value = attribute ? words.ValueOf(attribute.value()) : words.whenMissing;
            });
        }
        void Text(const char* name, std::string& value, nb::XmlRule rule = nb::XmlRule::Optional) {
            Later(name, [this, name, &value, rule] {
                if (const pugi::xml_attribute attribute = Attribute(name)) {
                    value = attribute.value();
                } else if (rule == nb::XmlRule::Required) {
                    owner_.Error(element_, std::string("<") + element_.name() + "> needs the attribute " + name);
                    ok_ = false;
                }
            });
        }
        void Script(const char* name, std::string& text) {
            // The field name is not used: the file always comes from the element's "file"
            // attribute. A failed read stops the rest of the record.
            Later(name, [this, &text] { ok_ = owner_.ReadScriptFile(element_, text); });
        }
        void FileData(const char* name, std::vector<std::uint8_t>& bytes) {
            Later(name, [this, &bytes] {
                std::string shownPath;
                // The shown path is filled but not kept; only the bytes reach the record.
                ok_ = owner_.ReadNamedFile(element_, shownPath, bytes);
            });
        }
        void TextList(const nb::ListKeys& keys, std::vector<std::string>& values) {
            Later(keys.list, [this, keys, &values] {
                const pugi::xml_node list = element_.child(keys.list);
                // With no list element the record keeps its values; with one, its items replace
                // them.
                if (!list) return;
                values.clear();
                for (const pugi::xml_node item : list.children(keys.item)) {
                    std::string value;
                    // An item without the attribute is reported and skipped, but the record stays
                    // usable.
                    if (!owner_.Required(item, keys.attribute, value)) continue;
                    // Lets a Plugin list turn each path into a resource reference.
                    owner_.AfterRead(keys, value, item);
                    values.push_back(std::move(value));
                }
            });
        }
        template <class R>
        void Record(const char* name, R& record) {
            Later(name, [this, name, &record] {
                // A nested record that fails only adds its own errors; it does not stop the
                // enclosing record.
                if (const pugi::xml_node child = element_.child(name)) owner_.ReadRecord(child, record);
            });
        }
        template <class R>
        void RecordList(const nb::ListKeys& keys, std::vector<R>& records) {
            Later(keys.list, [this, keys, &records] {
                // A missing list element leaves the vector as the record had it.
                if (const pugi::xml_node list = element_.child(keys.list)) owner_.ReadList(list, keys.item, records);
            });
        }
        void OwnEntry(const char* name, std::int32_t& value) {
            Later(name, [this, name, &value] {
                // Read from the child element's text, not from an attribute, as
                // AppendIntegerElement writes it.
                if (const pugi::xml_node child = element_.child(name)) value = nb::ParseXmlInteger(nb::ElementText(child));
            });
        }

        // Reads the fields in order; false when the record is not usable.
        bool Finish() {
            // The sort is stable, so only leading names move and the rest keep field-list order.
            // For a <Font>, that is name, file, flag, charset, then the other fields.
            std::stable_sort(fields_.begin(), fields_.end(),
                             [](const PendingField& a, const PendingField& b) { return a.rank < b.rank; });
            for (const PendingField& field : fields_) {
                // After a failure the remaining fields are passed over unread.
                if (ok_) field.read();
            }
            return ok_;
        }

    private:
        struct PendingField {
            std::size_t rank;
            std::function<void()> read;
        };

        void Later(const std::string& name, std::function<void()> read) {
            // The rank is fixed when the field is queued, from this element's name.
            fields_.push_back({XmlRank(element_.name(), name), std::move(read)});
        }
        // An attribute of the element, or of its child for a "Group/name".
        pugi::xml_attribute Attribute(const char* name) const {
            const char* slash = std::strchr(name, '/');
            if (!slash) return element_.attribute(name);
            // For "Group/name" the attribute sits on child <Group>. If that child is missing, the
            // attribute lookup returns an empty attribute, which counts as missing.
            const pugi::xml_node group = element_.child(std::string(name, slash).c_str());
            return group.attribute(slash + 1);
        }

        ProjectXmlReader& owner_;
        pugi::xml_node element_;
        std::vector<PendingField> fields_;
        bool ok_ = true;
    };

    template <class R>
    bool ReadRecord(const pugi::xml_node& element, R& record) {
        ElementReader visitor(*this, element);
        // VisitFields calls this ElementReader's field methods, and each queues one field.
        R::VisitFields(record, visitor);
        if (!visitor.Finish()) return false;
        // Resource references are recorded only for records that read fully.
        AfterRead(record, element);
        return true;
    }

    template <class R>
    void ReadList(const pugi::xml_node& list, const char* item, std::vector<R>& records) {
        // Cleared so project.xml's items replace the record's defaults; items that fail are
        // dropped and not pushed.
        records.clear();
        for (const pugi::xml_node node : list.children(item)) {
            R record;
            if (ReadRecord(node, record)) records.push_back(std::move(record));
        }
    }
    // Language tables and screen lists have XML forms of their own.
    void ReadList(const pugi::xml_node& list, const char* item, std::vector<nb::CWIZLanguageFile>& tables) {
        for (const pugi::xml_node node : list.children(item)) {
            nb::CWIZLanguageFile table;
            // A table the language reader rejects is reported once, and the rest are still read.
            if (nb::ReadLanguageFileXml(node, table)) {
                tables.push_back(std::move(table));
            } else {
                Error(node, "<WIZ70Messages> needs <Language> with <Name> and <Primary>, and <Messages>");
            }
        }
    }
    void ReadList(const pugi::xml_node& list, const char*, std::vector<nb::CScreenListData>& lists) {
        // Also fills screenFindings with the event scripts and image names that project_check
        // checks.
        ReadScreenLists(list, lists, result_.screenFindings);
    }

    // The resources a record expects in resources/.
    template <class R>
    void AfterRead(const R&, const pugi::xml_node&) {}
    void AfterRead(const nb::WindowSettings& window, const pugi::xml_node& node) {
        // Only a bare file name counts. Any \, /, % or : means a path or a variable, as in
        // %SourceFolder%\icon.ico, and no reference is made.
        const bool bareName = window.iconFile.find_first_of("\\/%:") == std::string::npos;
        if (window.useCustomIcon != 0 && bareName) ReferenceResource(window.iconFile, "window icon", node);
    }
    void AfterRead(const nb::CImageInfo& image, const pugi::xml_node& node) {
        ReferenceResource(image.FileName(), "image \"" + image.name + "\"", node);
    }
    void AfterRead(const nb::ListKeys& keys, const std::string& path, const pugi::xml_node& node) {
        if (std::strcmp(keys.item, "Plugin") == 0)
            ReferenceResource(path.substr(path.find_last_of("\\/") + 1), "plug-in", node);
    }

    bool Required(const pugi::xml_node& node, const char* name, std::string& value) {
        const pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute) {
            // The message names the element and the attribute, for example "<Script> needs the
            // attribute file".
            Error(node, std::string("<") + node.name() + "> needs the attribute " + name);
            return false;
        }
        value = attribute.value();
        return true;
    }

    // A file named by a `file` attribute, relative to the project folder.
    bool ReadNamedFile(const pugi::xml_node& node, std::string& shownPath, std::vector<std::uint8_t>& bytes) {
        std::string relative;
        // Short-circuits, so no file is read when the attribute is missing.
        return Required(node, "file", relative) && ReadFolderFile(node, relative, shownPath, bytes);
    }
    bool ReadScriptFile(const pugi::xml_node& node, std::string& text) {
        std::string relative;
        std::string shownPath;
        if (!Required(node, "file", relative) || !ReadScriptText(node, relative, shownPath, text)) return false;
        // Only scripts that were read are listed, in the order their fields were read, for the
        // syntax check.
        result_.scripts.push_back({shownPath, text});
        return true;
    }
    void ReferenceResource(const std::string& fileName, const std::string& what, const pugi::xml_node& node) {
        // Empty file names are not recorded.
        if (!fileName.empty()) result_.resourceReferences.push_back({fileName, what, LineOf(node)});
    }

    ProjectFolderRead& result_;
};

}  // namespace

ProjectFolderRead ReadProjectFolder(const std::string& folder) {
    ProjectFolderRead result;
    // Problems are returned in result.errors, never thrown.
    ProjectXmlReader(fs::path(folder), result).Read();
    return result;
}

}  // namespace nbpack
