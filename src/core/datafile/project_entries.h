#pragma once
// What the engine needs of its data file, in its own terms: reading the two
// project files into memory with the exact messages the user sees, and
// extracting the resource files into the session folder. The fixed message
// texts live here (and only here); the archive layer reports error numbers.
#include <cstdint>
#include <string>
#include <vector>

#include "core/datafile/data_file_entry.h"
#include "core/datafile/data_file_password.h"
#include "core/datafile/data_file_result.h"

namespace nb {

inline constexpr const char* kProjectEntryName = "_VQProj.dat";
inline constexpr const char* kProjectDataEntryName = "_VQProjDT.dat";

enum class EProjectEntry {
    kProject,      // _VQProj.dat, the serialised project
    kProjectData,  // _VQProjDT.dat, the second project file
};

enum class EProjectEntryStep {
    kDone,     // read completely
    kListing,  // the directory could not be listed
    kFinding,  // the entry is missing
    kExtracting,
};

struct ProjectEntryRead {
    EProjectEntryStep failedStep = EProjectEntryStep::kDone;
    DataFileResult cause;  // the archive's own error, for diagnostics

    bool IsOk() const { return failedStep == EProjectEntryStep::kDone; }
    explicit operator bool() const { return IsOk(); }
};

const char* ProjectEntryName(EProjectEntry which);

// The message box text for a failed read ("" when it succeeded):
// "Failed to get archive directory listing.",
// "Failed to find project file in archive." / "... file (2) in archive.",
// "Failed to extract project file to memory." / "... file (2) to memory.".
std::string ProjectEntryFailureMessage(EProjectEntry which, EProjectEntryStep failedStep);

// Lists the data file, finds the entry (ignoring case) and extracts it.
// On failure `content` is empty.
ProjectEntryRead ReadProjectEntry(const std::string& dataFilePath, EProjectEntry which,
                                  std::vector<std::uint8_t>& content,
                                  const std::string& password = kDataFilePassword);

// True for the project file's entry name, ignoring case: it is read into
// memory only, never extracted.
bool IsKeptInMemoryOnly(const std::string& entryName);

// Every entry name of the listing except the project file's, in order: the
// files extracted into the session folder and deleted at the end.
std::vector<std::string> ResourceEntryNames(const DataFileListing& listing);

// Lists the data file and returns ResourceEntryNames of it.
DataFileResult ListResourceEntryNames(const std::string& dataFilePath, std::vector<std::string>& names);

// Extracts every resource entry into `folder` (which must exist); `written`
// gets the names of the files written, also after a failure.
DataFileResult ExtractResources(const std::string& dataFilePath, const std::string& folder,
                                std::vector<std::string>& written,
                                const std::string& password = kDataFilePassword);

}  // namespace nb
