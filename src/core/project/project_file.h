#pragma once
// The two project entries of the data file:
//   `_VQProj.dat`   — the integer 0, the client data in place, then object
//                     lists of fonts, images, languages, session variables
//                     and global include scripts;
//   `_VQProjDT.dat` — one 32-bit integer, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/archive/class_registry.h"
#include "core/project/project_data.h"

namespace nb {

// What start-up shows when the project file does not start with 0.
constexpr const char* kInvalidDataFormatMessage = "Invalid data format.";

enum class ProjectFileStatus {
    Read,
    InvalidFormat,  // the first integer is not 0; nothing else was read
    ArchiveError,   // the stream ends early, names an unknown class or an unexpected one
};

struct ProjectFileReadResult {
    ProjectFileStatus status = ProjectFileStatus::Read;
    std::string message;     // empty when read; kInvalidDataFormatMessage; or the archive error
    std::size_t offset = 0;  // for an archive error: where the bad item starts
    ProjectData project;    // a new, untouched project unless read

    explicit operator bool() const { return status == ProjectFileStatus::Read; }
};

// Reads `_VQProj.dat`. Classes are created through `registry`, which must
// hold RegisterProjectClasses and, for projects with screens, the screen
// classes (ProjectFileClassRegistry holds both). Bytes after the last list
// are not looked at. The DT value is a separate entry and stays 0.
ProjectFileReadResult ReadProjectFile(const std::uint8_t* data, std::size_t size, const ClassRegistry& registry);
ProjectFileReadResult ReadProjectFile(const std::vector<std::uint8_t>& bytes, const ClassRegistry& registry);

// Writes `_VQProj.dat` for the project (its DT value goes to the DT entry).
// Throws ArchiveException only for a value the format cannot hold.
std::vector<std::uint8_t> WriteProjectFile(const ProjectData& project);

struct ProjectDTReadResult {
    bool ok = true;
    std::string message;  // the archive error when not ok
    std::int32_t value = 0;

    explicit operator bool() const { return ok; }
};

// `_VQProjDT.dat`: fewer than four bytes is an archive error; bytes after the
// integer are not looked at.
ProjectDTReadResult ReadProjectDTFile(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> WriteProjectDTFile(std::int32_t value);

}  // namespace nb
