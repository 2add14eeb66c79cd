// The project archive of a data file: classes, objects, lists and texts read
// from a byte stream the engine did not write.
#include <cstddef>
#include <cstdint>

#include "core/project/project_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nb::ReadProjectFile(data, size);
    nb::ReadProjectDTFile(std::vector<std::uint8_t>(data, data + size));
    return 0;
}
