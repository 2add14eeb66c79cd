/*
 * Implements the shared screen record: reset to defaults, the binary archive and XML forms,
 * equality, and lookups of controls and events. Read and Write handle the base fields in one fixed
 * order and then call the virtual own-part hooks, so a subclass's fields follow the base's.
 * ReadXml likewise calls ReadOwnXml and ends with AfterXmlRead. Reset and Read both finish with
 * the virtual EnsureStandardEvents, which the families implement through ApplyStandardEvents.
 * Language() builds its manager from messageTables on first use, and Reset, Read and ReadXml clear
 * the loaded flag so that the next call rebuilds it.
 */
#include "core/screens/screen_base.h"

#include <typeinfo>

#include "core/project/event_record_xml.h"
#include "core/project/language_xml.h"
#include "core/records/record_lists.h"
#include "core/project/xml_text.h"
#include "core/screens/control_factory.h"
#include "core/screens/object_lists.h"
#include "core/text/strings.h"

namespace nb {

// When a family constructor calls its Reset override, that override calls this first, so every
// list is cleared before the family appends its footer buttons.
void CWIZScreenBase::Reset() {
    type = kScreenTypeNone;
    templateName.clear();
    name.clear();
    bannerStyle = kBannerTop;
    overrideProjectTheme = 0;
    reserved1 = 0;
    reserved2 = 0;
    controls.clear();
    events.clear();
    messageTables.clear();
    styleData = CStyleData();
    // Without clearing the flag, Language() would keep serving the selection made from the tables
    // that were just discarded.
    languageLoaded_ = false;
    // Runs last, after events were cleared, so a family screen ends with only its standard events,
    // in set order; in the base it does nothing and events stay empty.
    EnsureStandardEvents();
}

ScreenLanguageManager& CWIZScreenBase::Language() {
    // SetTables runs only on the first call after a reset or read; later edits to messageTables
    // are not seen until the flag is cleared again.
    if (!languageLoaded_) {
        language_.SetTables(messageTables);
        languageLoaded_ = true;
    }
    return language_;
}

void CWIZScreenBase::Read(ArchiveReader& reader) {
    languageLoaded_ = false;
    // Version integer, read and discarded; Write always writes 1.
    reader.ReadInt32();
    type = reader.ReadInt32();
    name = reader.ReadString();
    bannerStyle = reader.ReadInt32();
    templateName = reader.ReadString();
    overrideProjectTheme = reader.ReadInt32();
    reserved1 = reader.ReadInt32();
    reserved2 = reader.ReadInt32();
    // These reads mirror Write field for field; changing the order of either breaks reading
    // archives made by the other.
    controls = ReadObjectsOf<CWIZCtrlBase>(reader);
    events = ReadRecordList<CQBEvent>(reader);
    messageTables = ReadRecordList<CWIZLanguageFile>(reader);
    // Runs before the style record and own part are read, so the standard set can only depend on
    // fields read earlier; this is why CWIZProgressScreenBase reads its mode before calling this
    // Read.
    EnsureStandardEvents();
    styleData.Read(reader);
    ReadOwnArchive(reader);
}

void CWIZScreenBase::Write(ArchiveWriter& writer) const {
    writer.WriteInt32(1);
    writer.WriteInt32(type);
    writer.WriteString(name);
    writer.WriteInt32(bannerStyle);
    writer.WriteString(templateName);
    writer.WriteInt32(overrideProjectTheme);
    writer.WriteInt32(reserved1);
    writer.WriteInt32(reserved2);
    writer.WriteObjectList(controls);
    WriteRecordList(writer, events);
    WriteRecordList(writer, messageTables);
    styleData.Write(writer);
    WriteOwnArchive(writer);
}

bool CWIZScreenBase::ReadXml(const pugi::xml_node& screenElement, bool withLanguages) {
    std::int32_t readType = 0;
    std::string readName;
    // Both required elements are checked before any member is assigned, so a false return leaves
    // the screen as it was.
    if (!ReadChildInteger(screenElement, "Type", readType) || !ReadChildText(screenElement, "Name", readName)) {
        return false;
    }
    type = readType;
    name = std::move(readName);
    languageLoaded_ = false;
    // Return values are ignored because these elements are optional.
    ReadChildInteger(screenElement, "BannerStyle", bannerStyle);
    ReadChildText(screenElement, "TemplateName", templateName);
    ReadChildInteger(screenElement, "OverrideProjTheme", overrideProjectTheme);
    if (const pugi::xml_node styleElement = screenElement.child("StyleData")) styleData.ReadXml(styleElement);
    ReadOwnXml(screenElement);

    // Unlike Read, the base does not run EnsureStandardEvents here, so events are kept as read
    // unless an AfterXmlRead override reconciles them.
    if (const pugi::xml_node eventsElement = screenElement.child("Events")) {
        events = ReadEventListXml(eventsElement);
    }
    if (const pugi::xml_node controlsElement = screenElement.child("Controls")) {
        // Cleared only inside this branch, so without a Controls element the current controls
        // stay, for example the footer buttons made by Reset.
        controls.clear();
        for (const pugi::xml_node controlElement : controlsElement.children("Control")) {
            if (std::shared_ptr<CWIZCtrlBase> control = ReadControlXml(controlElement)) {
                controls.push_back(std::move(control));
            }
        }
    }
    // Both conditions are needed: without withLanguages, or without the element, the current
    // tables are kept.
    if (const pugi::xml_node languagesElement = screenElement.child("Languages"); withLanguages && languagesElement) {
        messageTables.clear();
        for (const pugi::xml_node tableElement : languagesElement.children("WIZ70Messages")) {
            CWIZLanguageFile table;
            if (ReadLanguageFileXml(tableElement, table)) messageTables.push_back(std::move(table));
        }
    }
    // Reached only on the success path, after all lists have been replaced.
    AfterXmlRead();
    return true;
}

pugi::xml_node CWIZScreenBase::WriteXml(pugi::xml_node parent, bool withLanguages) const {
    pugi::xml_node element = parent.append_child("Screen");
    AppendIntegerElement(element, "Type", type);
    AppendTextElement(element, "Name", name);
    AppendIntegerElement(element, "BannerStyle", bannerStyle);
    AppendTextElement(element, "TemplateName", templateName);
    AppendIntegerElement(element, "OverrideProjTheme", overrideProjectTheme);
    styleData.WriteXml(element);
    WriteOwnXml(element);

    WriteEventListXml(element, events);
    pugi::xml_node controlsElement = element.append_child("Controls");
    for (const auto& control : controls) {
        // Null entries are skipped; passing true writes each control with its rectangle.
        if (control) control->WriteXml(controlsElement, true);
    }
    // Without withLanguages no Languages element is written at all, and a later read of that XML
    // keeps whatever tables the screen already holds.
    if (withLanguages) {
        pugi::xml_node languagesElement = element.append_child("Languages");
        for (const CWIZLanguageFile& table : messageTables) WriteLanguageFileXml(languagesElement, table);
    }
    return element;
}

bool CWIZScreenBase::operator==(const CWIZScreenBase& other) const {
    // The typeid check comes first, so screens of different classes never compare equal, and
    // subclass OwnFieldsEqual overrides can static_cast the other screen safely because of it.
    return typeid(*this) == typeid(other) && type == other.type && templateName == other.templateName &&
           name == other.name && bannerStyle == other.bannerStyle &&
           overrideProjectTheme == other.overrideProjectTheme && reserved1 == other.reserved1 &&
           reserved2 == other.reserved2 && SameObjects(controls, other.controls) &&
           events == other.events && messageTables == other.messageTables &&
           styleData == other.styleData && OwnFieldsEqual(other);
}

// Linear search that skips null entries; with duplicate ids the earliest control wins.
CWIZCtrlBase* CWIZScreenBase::FindControl(std::int32_t controlId) const {
    for (const auto& control : controls) {
        if (control && control->id == controlId) return control.get();
    }
    return nullptr;
}

const CQBEvent* CWIZScreenBase::FindEvent(const std::string& eventName) const {
    for (const CQBEvent& event : events) {
        if (EqualsNoCase(event.Name, eventName)) return &event;
    }
    return nullptr;
}

CQBEvent* CWIZScreenBase::FindEvent(const std::string& eventName) {
    for (CQBEvent& event : events) {
        if (EqualsNoCase(event.Name, eventName)) return &event;
    }
    return nullptr;
}

void CWIZScreenBase::AddEventIfMissing(const std::string& eventName, const std::string& args,
                                       const std::string& script) {
    // The lookup ignores case, so an existing "on next" counts as present and keeps its own
    // script.
    if (FindEvent(eventName) == nullptr) {
        // The event is constructed with arguments in the order args, name, script.
        events.emplace_back(args, eventName, script);
    }
}

void CWIZScreenBase::RemoveEventsExcept(const std::vector<std::string>& eventNames) {
    // Walks backwards so that erasing index i never shifts an element not yet visited; with no
    // events the loop does not run. Example: events A, B, C keeping only B: i=2 erases C, i=1
    // keeps B, i=0 erases A, leaving B.
    for (std::size_t i = events.size(); i-- > 0;) {
        bool keep = false;
        for (const std::string& eventName : eventNames) {
            keep = keep || EqualsNoCase(events[i].Name, eventName);
        }
        if (!keep) events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Adds before pruning. Example: events "On Next" and "Custom" against the navigation set: five
// events are appended in set order, then "Custom" is removed, so "On Next" stays first with its
// own script.
void CWIZScreenBase::ApplyStandardEvents(const std::vector<StandardEvent>& standardSet) {
    std::vector<std::string> names;
    for (const StandardEvent& standard : standardSet) {
        AddEventIfMissing(standard.name, standard.args, standard.script);
        names.emplace_back(standard.name);
    }
    RemoveEventsExcept(names);
}

}  // namespace nb
