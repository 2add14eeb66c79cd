#pragma once
// Language tables: a description of the language (which Windows language ids
// it serves) and its messages, looked up by identifier.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/archive/serializable.h"

namespace nb {

// One message: an identifier such as "MSG_DOWNLOADING" and its text.
class CWIZMessageID : public CSerializable {
public:
    CWIZMessageID() = default;
    CWIZMessageID(std::string key, std::string text) : key(std::move(key)), text(std::move(text)) {}

    std::string key;
    std::string text;

    // Archive form: version, key, text.
    const char* ClassName() const override { return "CWIZMessageID"; }
    void Read(CArchiveReader& reader) override;
    void Write(CArchiveWriter& writer) const override;

    bool operator==(const CWIZMessageID& other) const { return key == other.key && text == other.text; }
    bool operator!=(const CWIZMessageID& other) const { return !(*this == other); }
};

// Which language a table is for. Stored in place inside the table.
struct CWIZLanguageMap {
    std::string name;  // display name; also what tells two languages apart
    std::string messageFile;            // design-time file name, carried
    std::int32_t hasMessageFile = 0;    // 1 when a message file was named
    std::int32_t rightToLeft = 0;       // non-zero for right-to-left languages
    std::int32_t isDefault = 0;         // non-zero marks the project's default language
    std::int32_t primary = -1;          // Windows primary language id (low 10 bits of a LANGID)
    // Windows sublanguage ids (high 6 bits of a LANGID) the table serves;
    // empty means any.
    std::vector<std::uint8_t> secondaryIds;

    // Archive form: version, name, message file, has message file, right to
    // left, default, primary, secondary ids as a byte array.
    void Read(CArchiveReader& reader);
    void Write(CArchiveWriter& writer) const;

    bool operator==(const CWIZLanguageMap& other) const;
    bool operator!=(const CWIZLanguageMap& other) const { return !(*this == other); }
};

// One language table.
class CWIZLanguageFile : public CSerializable {
public:
    CWIZLanguageMap language;
    std::vector<CWIZMessageID> messages;

    // The first message with exactly this key (case-sensitive); nullptr when none.
    const CWIZMessageID* FindMessage(const std::string& key) const;
    CWIZMessageID* FindMessage(const std::string& key);
    // The text of the key, or the key itself when the table has no such message.
    std::string TextOrKey(const std::string& key) const;

    // Archive form: version, the language description in place, the messages
    // as an object list.
    const char* ClassName() const override { return "CWIZLanguageFile"; }
    void Read(CArchiveReader& reader) override;
    void Write(CArchiveWriter& writer) const override;

    bool operator==(const CWIZLanguageFile& other) const {
        return language == other.language && messages == other.messages;
    }
    bool operator!=(const CWIZLanguageFile& other) const { return !(*this == other); }
};

}  // namespace nb
