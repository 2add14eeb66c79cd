// The project archive of a data file: classes, objects, lists and texts read
// from a byte stream the engine did not write, through the registry the
// engine reads with; then the texts its screens would show.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/project/project_file.h"
#include "core/screens/screen_class_registry.h"
#include "screen_text_walk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nb::ProjectFileReadResult read = nb::ReadProjectFile(data, size, nb::ProjectFileClassRegistry());
    if (read) nb::fuzz::WalkScreenTexts(read.project.clientData.screenLists);
    nb::ReadProjectDTFile(std::vector<std::uint8_t>(data, data + size));
    return 0;
}
