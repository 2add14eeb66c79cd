#pragma once
// Language tables: a description of the language (which Windows language ids
// it serves) and its messages, looked up by identifier. Their XML form is
// their own (language_xml.h: messages are elements named by their key); the
// field names follow its elements.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/archive/serializable.h"
#include "core/records/field_keys.h"

namespace nb {

// One message: an identifier such as "MSG_DOWNLOADING" and its text.
class CWIZMessageID : public Serializable {
public:
    CWIZMessageID() = default;
    CWIZMessageID(std::string key, std::string text) : key(std::move(key)), text(std::move(text)) {}

    std::string key;
    std::string text;

    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Version();
        visitor.Text("Key", record.key);
        visitor.Text("Text", record.text);
    }

    const char* ClassName() const override { return "CWIZMessageID"; }
    void Read(ArchiveReader& reader) override;
    void Write(ArchiveWriter& writer) const override;

    bool operator==(const CWIZMessageID& other) const;
    bool operator!=(const CWIZMessageID& other) const { return !(*this == other); }
};

// Which language a table is for. Stored in place inside the table.
struct LanguageMap {
    std::string name;  // display name; also what tells two languages apart
    std::string messageFile;            // design-time file name, carried
    std::int32_t hasMessageFile = 0;    // 1 when a message file was named
    std::int32_t rightToLeft = 0;       // non-zero for right-to-left languages
    std::int32_t isDefault = 0;         // non-zero marks the project's default language
    std::int32_t primary = -1;          // Windows primary language id (low 10 bits of a LANGID)
    // Windows sublanguage ids (high 6 bits of a LANGID) the table serves;
    // empty means any.
    std::vector<std::uint8_t> secondaryIds;

    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Version();
        visitor.Text("Name", record.name);
        visitor.Text("MsgFile", record.messageFile);
        visitor.Int("HasMsgFile", record.hasMessageFile);
        visitor.Int("RTL", record.rightToLeft);
        visitor.Int("Default", record.isDefault);
        visitor.Int("Primary", record.primary);
        visitor.Bytes("Secondary", record.secondaryIds);
    }

    void Read(ArchiveReader& reader);
    void Write(ArchiveWriter& writer) const;

    bool operator==(const LanguageMap& other) const;
    bool operator!=(const LanguageMap& other) const { return !(*this == other); }
};

// One language table.
class CWIZLanguageFile : public Serializable {
public:
    LanguageMap language;
    std::vector<CWIZMessageID> messages;

    // The first message with exactly this key (case-sensitive); nullptr when none.
    const CWIZMessageID* FindMessage(const std::string& key) const;
    CWIZMessageID* FindMessage(const std::string& key);
    // The text of the key, or the key itself when the table has no such message.
    std::string TextOrKey(const std::string& key) const;

    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Version();
        visitor.Record("Language", record.language);
        visitor.RecordList(ListKeys{"Messages", nullptr}, record.messages);
    }

    const char* ClassName() const override { return "CWIZLanguageFile"; }
    void Read(ArchiveReader& reader) override;
    void Write(ArchiveWriter& writer) const override;

    bool operator==(const CWIZLanguageFile& other) const;
    bool operator!=(const CWIZLanguageFile& other) const { return !(*this == other); }
};

}  // namespace nb
