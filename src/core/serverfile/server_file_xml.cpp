/*
 * Reads and writes the server file's XML with pugixml. Reading parses the text and finds
 * ServerFile and its ServerFileData child. It checks element counts with WithinLimits, and only
 * then clears and refills the record's scripts, screen lists, data-file and engine fields. Writing
 * emits the same element tree from the record. The CRC inventory helpers serve both directions,
 * mapping each ZipFileCRCData item to a file name and CRC.
 */
#include "core/serverfile/server_file_xml.h"

#include "core/project/event_record_xml.h"
#include "core/project/xml_text.h"
#include "core/screens/screen_list_xml.h"
#include "core/xml/xml_string.h"

namespace nb {

namespace {

// No parse_doctype: a document type declaration is skipped whole, so its
// entity declarations never take effect and no external entity is resolved.
constexpr unsigned kParseOptions = pugi::parse_default;

// A server file comes from outside, and its XML is small beside what it
// builds: one short screen element becomes kilobytes of controls and events.
// A file beyond these counts, far above any real project, is refused whole
// before anything is built.
constexpr std::size_t kMostScreenLists = 256;
constexpr std::size_t kMostScreens = 1000;  // in all lists together
constexpr std::size_t kMostControlsPerScreen = 500;
constexpr std::size_t kMostLanguagesPerScreen = 256;
constexpr std::size_t kMostEvents = 10000;  // server scripts and screen events together

// How many children of that name, counting no further than `most` + 1.
std::size_t CountChildren(const pugi::xml_node& parent, const char* name, std::size_t most) {
    std::size_t count = 0;
    // The loop stops once count passes most, so a huge list costs at most most + 1 steps and the
    // caller still sees a value above its limit.
    for (pugi::xml_node child = parent.child(name); child && count <= most; child = child.next_sibling(name)) ++count;
    return count;
}

bool WithinLimits(const pugi::xml_node& data) {
    // The server-script count is the starting total, and each screen's events are added to it, so
    // one limit covers both together. A missing child is an empty pugixml node and counts 0.
    std::size_t events = CountChildren(data.child("Events"), "Event", kMostEvents);
    std::size_t lists = 0;
    std::size_t screens = 0;
    for (const pugi::xml_node list : data.child("ScreenDataLists").children("ScreenList")) {
        // Lists and screens are counted while they are walked, so the walk stops at the first one
        // beyond its limit.
        if (++lists > kMostScreenLists) return false;
        for (const pugi::xml_node screen : list.child("VQ20Screens").children("Screen")) {
            if (++screens > kMostScreens) return false;
            if (CountChildren(screen.child("Controls"), "Control", kMostControlsPerScreen) > kMostControlsPerScreen)
                return false;
            if (CountChildren(screen.child("Languages"), "WIZ70Messages", kMostLanguagesPerScreen) >
                kMostLanguagesPerScreen)
                return false;
            events += CountChildren(screen.child("Events"), "Event", kMostEvents);
            if (events > kMostEvents) return false;
        }
    }
    // This check matters when no screen was walked, because then the server-script count has not
    // been tested yet.
    return events <= kMostEvents;
}

void ReadDatFile(const pugi::xml_node& datFile, ServerFileData& record) {
    // The inventory is replaced outright; with no ZipFileCRCInfo child it becomes empty.
    record.datFileInventory = ReadCrcInventoryXml(datFile.child("ZipFileCRCInfo"));
    ReadChildText(datFile, "CurrentDatLocation", record.currentDatLocation);
    ReadChildInteger(datFile, "DatFailRule", record.datFailRule);
}

void ReadExeFile(const pugi::xml_node& exeFile, ServerFileData& record) {
    ReadChildText(exeFile, "CurrentEXEVersion", record.currentExeVersion);
    ReadChildText(exeFile, "CurrentEXELocation", record.currentExeLocation);
    ReadChildInteger(exeFile, "ClientFailRule", record.exeFailRule);
    ReadChildText(exeFile, "BuildDataSignature", record.buildSignature);
}

}  // namespace

bool ReadServerFileXml(const char* text, std::size_t size, ServerFileData& record) {
    pugi::xml_document document;
    // A text that does not parse, or has no ServerFile root, fails with the record untouched.
    if (!document.load_buffer(text, size, kParseOptions)) return false;
    const pugi::xml_node root = document.child("ServerFile");
    if (!root) return false;
    const pugi::xml_node data = root.child("ServerFileData");
    // A ServerFile without ServerFileData is accepted as empty: only loaded is cleared, and the
    // rest of the record keeps its values.
    if (!data) {
        record.loaded = false;
        return true;
    }
    // The limits are checked before anything is cleared, so a refused file leaves the record as it
    // was.
    if (!WithinLimits(data)) return false;
    // Both lists are cleared even when their elements are missing, so a file without Events leaves
    // no server scripts, not even the default one.
    record.serverScripts.clear();
    record.screenLists.clear();
    if (const pugi::xml_node events = data.child("Events")) record.serverScripts = ReadEventListXml(events);
    if (const pugi::xml_node lists = data.child("ScreenDataLists")) record.screenLists = ReadScreenListsXml(lists);
    if (const pugi::xml_node datFile = data.child("DatFile")) ReadDatFile(datFile, record);
    if (const pugi::xml_node exeFile = data.child("EXEFile")) ReadExeFile(exeFile, record);
    record.loaded = true;
    return true;
}

std::string WriteServerFileXml(const ServerFileData& record) {
    pugi::xml_document document;
    // Every section is written even when it is empty, so reading back a written record always
    // finds the DatFile and EXEFile elements.
    pugi::xml_node data = document.append_child("ServerFile").append_child("ServerFileData");
    WriteEventListXml(data, record.serverScripts);
    pugi::xml_node lists = data.append_child("ScreenDataLists");
    for (const CScreenListData& list : record.screenLists) WriteScreenListXml(lists, list);
    pugi::xml_node datFile = data.append_child("DatFile");
    WriteCrcInventoryXml(datFile, record.datFileInventory);
    AppendTextElement(datFile, "CurrentDatLocation", record.currentDatLocation);
    AppendIntegerElement(datFile, "DatFailRule", record.datFailRule);
    pugi::xml_node exeFile = data.append_child("EXEFile");
    AppendTextElement(exeFile, "CurrentEXEVersion", record.currentExeVersion);
    AppendTextElement(exeFile, "CurrentEXELocation", record.currentExeLocation);
    AppendIntegerElement(exeFile, "ClientFailRule", record.exeFailRule);
    AppendTextElement(exeFile, "BuildDataSignature", record.buildSignature);
    // Texts are the project's 8-bit strings: written and read back byte for byte.
    return XmlDocumentText(document, "  ", pugi::format_default, pugi::encoding_utf8);
}

EntryCrcInventory ReadCrcInventoryXml(const pugi::xml_node& infoElement) {
    EntryCrcInventory inventory;
    for (const pugi::xml_node item : infoElement.children("ZipFileCRCData")) {
        EntryCrc data;
        ReadChildText(item, "FN", data.fileName);
        std::string crc;
        ReadChildText(item, "CRC", crc);
        data.crc = CrcFromText(crc);
        inventory.items.push_back(data);
    }
    return inventory;
}

pugi::xml_node WriteCrcInventoryXml(pugi::xml_node parent, const EntryCrcInventory& inventory) {
    pugi::xml_node element = parent.append_child("ZipFileCRCInfo");
    for (const EntryCrc& data : inventory.items) {
        pugi::xml_node item = element.append_child("ZipFileCRCData");
        AppendTextElement(item, "FN", data.fileName);
        AppendTextElement(item, "CRC", CrcToText(data.crc));
    }
    return element;
}

}  // namespace nb
