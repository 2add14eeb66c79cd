// The server file container: Blowfish blocks, a trailer of two sizes and one
// deflated ZIP member, under the key of the demo project.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/serverfile/server_file_container.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string xml;
    nb::DecodeServerFileBytes(data, size, "demo-server-key", xml);
    return 0;
}
