#pragma once
// The XML document inside a server file:
//   <ServerFile><ServerFileData>
//     <Events>..</Events> <ScreenDataLists>..</ScreenDataLists>
//     <DatFile><ZipFileCRCInfo/><CurrentDatLocation/><DatFailRule/></DatFile>
//     <EXEFile><CurrentEXEVersion/><CurrentEXELocation/><ClientFailRule/><BuildDataSignature/></EXEFile>
//   </ServerFileData></ServerFile>
// Elements are found by exact name, the first of a name among its siblings.
// The text comes from outside: it is parsed without a document type
// declaration's effects, and entities other than the five predefined ones
// and character references are left as written, so nothing is fetched.
#include <cstddef>
#include <string>

#include <pugixml.hpp>

#include "core/datafile/crc_inventory.h"
#include "core/serverfile/server_file_data.h"

namespace nb {

// Reads the text into the record. False (record untouched) when the text is
// not well-formed or has no ServerFile element. Without ServerFileData the
// record keeps its values and is marked not loaded.
bool ReadServerFileXml(const char* text, std::size_t size, ServerFileData& record);
inline bool ReadServerFileXml(const std::string& text, ServerFileData& record) {
    return ReadServerFileXml(text.data(), text.size(), record);
}

// The document for the record's content fields (not the run-time ones:
// loaded, last error, working server, server file name).
std::string WriteServerFileXml(const ServerFileData& record);

// <ZipFileCRCInfo> with one <ZipFileCRCData><FN/><CRC/></ZipFileCRCData> per item.
EntryCrcInventory ReadCrcInventoryXml(const pugi::xml_node& infoElement);
pugi::xml_node WriteCrcInventoryXml(pugi::xml_node parent, const EntryCrcInventory& inventory);

}  // namespace nb
