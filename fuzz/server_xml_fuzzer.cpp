// The server file's XML: scripts, screen lists with their screens and
// controls, the data file inventory and the engine release; then the texts
// its screens would show.
#include <cstddef>
#include <cstdint>

#include "core/serverfile/server_file_xml.h"
#include "screen_text_walk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nb::ServerFileData record;
    if (nb::ReadServerFileXml(reinterpret_cast<const char*>(data), size, record)) {
        nb::fuzz::WalkScreenTexts(record.screenLists);
        nb::WriteServerFileXml(record);
    }
    return 0;
}
