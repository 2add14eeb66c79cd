#pragma once
// Project files and server-file XML shaped to hurt the engine: references
// that ask for gigabytes of copies, a control id whose text number leaves the
// int range, and HTML texts that a careless conversion takes minutes over.
// The core tests load them and assert what the engine makes of them; the fuzz
// seed writer puts the same bytes into the fuzz corpus.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/archive/archive_writer.h"
#include "core/project/client_data.h"
#include "core/project/language_records.h"
#include "core/project/project_data.h"
#include "core/project/project_file.h"
#include "core/project/screen_list.h"
#include "core/project/session_var_record.h"
#include "core/screens/body_screen_types.h"
#include "core/screens/control_types.h"
#include "core/serverfile/server_file_data.h"
#include "core/serverfile/server_file_xml.h"

namespace nb::hostile {

// The control id of the fuzzing report: 100 above the bottom of the int range.
constexpr std::int32_t kControlIdNearIntMin = -2147483548;

// A language table whose message list names one message `references` times:
// the first entry is the message, every later one a back-reference to it.
class TableNamingOneMessage : public Serializable {
public:
    TableNamingOneMessage(CWIZMessageID message, std::size_t references)
        : m_message(std::move(message)), m_references(references) {
        m_language.name = "English";
        m_language.primary = 9;
        m_language.isDefault = 1;
    }
    const char* ClassName() const override { return "CWIZLanguageFile"; }
    void Read(ArchiveReader&) override {}
    void Write(ArchiveWriter& writer) const override {
        writer.WriteInt32(1);
        m_language.Write(writer);
        writer.WriteCount(m_references);
        for (std::size_t i = 0; i < m_references; ++i) writer.WriteObject(&m_message);
    }

private:
    LanguageMap m_language;
    CWIZMessageID m_message;
    std::size_t m_references;
};

// A project file with empty client data and no fonts, images or include
// scripts, whose language list names `table` `tableReferences` times and
// whose session variable list names `variable` `variableReferences` times.
inline std::vector<std::uint8_t> ProjectNamingObjectsRepeatedly(const Serializable* table,
                                                                 std::size_t tableReferences,
                                                                 const Serializable* variable,
                                                                 std::size_t variableReferences) {
    ClientData client;
    client.namedScripts.clear();
    ArchiveWriter writer;
    writer.WriteInt32(0);
    client.Write(writer);
    writer.WriteCount(0);  // fonts
    writer.WriteCount(0);  // images
    writer.WriteCount(tableReferences);
    for (std::size_t i = 0; i < tableReferences; ++i) writer.WriteObject(table);
    writer.WriteCount(variableReferences);
    for (std::size_t i = 0; i < variableReferences; ++i) writer.WriteObject(variable);
    writer.WriteCount(0);  // include scripts
    return writer.TakeBytes();
}

// The languages name one table 2000 times, the table names one 1000-byte
// message 2000 times: kept by value, about 4 GB of copies.
inline std::vector<std::uint8_t> LanguageReferenceBomb() {
    const TableNamingOneMessage table(CWIZMessageID("MSG_BOMB", std::string(1000, 'm')), 2000);
    return ProjectNamingObjectsRepeatedly(&table, 2000, nullptr, 0);
}

// One 60 KB session variable named 20000 times: a 100 KB file that holds
// 1.2 GB once every reference is a copy.
inline std::vector<std::uint8_t> SessionVariableReferences() {
    const CSessionVar variable("%Big%", std::string(60000, 'v'), 10);
    return ProjectNamingObjectsRepeatedly(nullptr, 0, &variable, 20000);
}

// An English table that is the default, holding the given messages.
inline CWIZLanguageFile EnglishTable(std::vector<CWIZMessageID> messages) {
    CWIZLanguageFile table;
    table.language.name = "English";
    table.language.primary = 9;
    table.language.isDefault = 1;
    table.messages = std::move(messages);
    return table;
}

// A static-text screen that also holds a button with the given id.
inline std::shared_ptr<CWIZScreenStaticText> ScreenWithButton(std::int32_t buttonId) {
    auto screen = std::make_shared<CWIZScreenStaticText>();
    screen->name = "Button";
    auto button = std::make_shared<CWIZCtrlButton>();
    button->id = buttonId;
    screen->controls.push_back(button);
    return screen;
}

// A scrolling-text screen whose text is `html`, shown in HTML mode.
inline std::shared_ptr<CWIZScreenScrollingText> HtmlTextScreen(const std::string& html) {
    auto screen = std::make_shared<CWIZScreenScrollingText>();
    screen->name = "HTML";
    if (auto* text = dynamic_cast<CWIZCtrlScrollingText*>(
            screen->FindControl(CWIZScreenScrollingText::kScrollingTextId)))
        text->isHtml = 1;
    screen->messageTables.push_back(EnglishTable({CWIZMessageID("IDS_CTRL_SCROLLTEXT_BODY", html)}));
    return screen;
}

inline CScreenListData ListOf(std::shared_ptr<Serializable> screen) {
    CScreenListData list;
    list.name = "Screens";
    list.screens.push_back(std::move(screen));
    return list;
}

// A project whose one screen list holds `screen`.
inline std::vector<std::uint8_t> ProjectShowing(std::shared_ptr<Serializable> screen) {
    ProjectData project;
    project.clientData.screenLists.push_back(ListOf(std::move(screen)));
    return WriteProjectFile(project);
}

// The XML of a server file whose one screen list holds `screen`.
inline std::string ServerFileShowing(std::shared_ptr<Serializable> screen) {
    ServerFileData record;
    record.screenLists.push_back(ListOf(std::move(screen)));
    return WriteServerFileXml(record);
}

// 27,000 empty style elements: the conversion used to search the rest of the
// text, lowered anew, for the end of each.
inline std::string HtmlOfStylePairs(std::size_t pairs = 27000) {
    std::string html;
    html.reserve(pairs * 15 + 8);
    for (std::size_t i = 0; i < pairs; ++i) html += "<style></style>";
    return html + "end";
}

// Ampersands without a ';': the conversion used to search the rest of the
// text for one after each.
inline std::string HtmlOfAmpersands(std::size_t count = 2000000) { return std::string(count, '&'); }

}  // namespace nb::hostile
