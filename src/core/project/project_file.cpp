/*
 * Reads and writes the two project entries as binary archives. The main entry is a format integer
 * followed by the project's fields in VisitFields order; the DT entry is one integer. Both readers
 * report archive failures through their result's status and message.
 */
#include "core/project/project_file.h"

#include "core/archive/archive_read_result.h"
#include "core/archive/archive_reader.h"
#include "core/archive/archive_writer.h"
#include "core/records/archive_fields.h"

namespace nb {

namespace {

// The first integer of a project file; any other value is a format the engine
// does not know.
constexpr std::int32_t kProjectFormat = 0;

}  // namespace

ProjectFileReadResult ReadProjectFile(const std::uint8_t* data, std::size_t size, const ClassRegistry& registry) {
    ProjectFileReadResult result;
    ArchiveReader reader(data, size, registry);
    bool knownFormat = true;
    const ArchiveReadResult read = TryReadArchive(reader, [&](ArchiveReader& r) {
        // The fields are read only after the format check passes, so an unknown format reads
        // nothing further.
        knownFormat = r.ReadInt32() == kProjectFormat;
        if (knownFormat) ReadFields(r, result.project);
    });
    if (!read) {
        result.status = ProjectFileStatus::ArchiveError;
        result.message = read.message;
        result.offset = read.offset;
    } else if (!knownFormat) {
        result.status = ProjectFileStatus::InvalidFormat;
        result.message = kInvalidDataFormatMessage;
    }
    // Any failure, including a read that stopped partway, discards what was filled, so the caller
    // gets a default project.
    if (!result) result.project = ProjectData();
    return result;
}

ProjectFileReadResult ReadProjectFile(const std::vector<std::uint8_t>& bytes, const ClassRegistry& registry) {
    return ReadProjectFile(bytes.data(), bytes.size(), registry);
}

std::vector<std::uint8_t> WriteProjectFile(const ProjectData& project) {
    ArchiveWriter writer;
    // Written first so the reader's format check finds 0.
    writer.WriteInt32(kProjectFormat);
    WriteFields(writer, project);
    return writer.TakeBytes();
}

ProjectDTReadResult ReadProjectDTFile(const std::vector<std::uint8_t>& bytes) {
    ProjectDTReadResult result;
    // The entry holds one integer and names no class.
    static const ClassRegistry noClasses;
    ArchiveReader reader(bytes, noClasses);
    const ArchiveReadResult read = TryReadArchive(reader, [&](ArchiveReader& r) { result.value = r.ReadInt32(); });
    if (!read) {
        result.ok = false;
        result.message = read.message;
        result.value = 0;
    }
    return result;
}

std::vector<std::uint8_t> WriteProjectDTFile(std::int32_t value) {
    ArchiveWriter writer;
    writer.WriteInt32(value);
    return writer.TakeBytes();
}

}  // namespace nb
