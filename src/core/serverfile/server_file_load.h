#pragma once
// A server file's bytes into the record: decode the container, then read
// the XML.
#include <cstdint>
#include <string>
#include <vector>

#include "core/serverfile/server_file_data.h"

namespace nb {

// Returns 0, kServerFileSize or kServerFileRead. The record changes only
// when the XML was read (see ReadServerFileXml).
std::int32_t LoadServerFileBytes(const std::vector<std::uint8_t>& bytes, const std::string& key,
                                 ServerFileData& record);

}  // namespace nb
