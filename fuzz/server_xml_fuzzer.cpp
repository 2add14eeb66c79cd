// The server file's XML: scripts, screen lists with their screens and
// controls, the data file inventory and the engine release.
#include <cstddef>
#include <cstdint>

#include "core/serverfile/server_file_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nb::CServerFileData record;
    if (nb::ReadServerFileXml(reinterpret_cast<const char*>(data), size, record)) nb::WriteServerFileXml(record);
    return 0;
}
