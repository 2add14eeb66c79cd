// The data file: a ZIP container whose members are enciphered with the
// traditional PKWARE cipher, opened from memory and every member extracted.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/datafile/data_file_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nb::DataFileReader reader;
    if (!reader.OpenMemory(std::vector<std::uint8_t>(data, data + size))) return 0;
    for (const nb::DataFileEntry& entry : reader.List()) {
        std::vector<std::uint8_t> content;
        reader.ExtractToMemory(entry, content);
    }
    return 0;
}
