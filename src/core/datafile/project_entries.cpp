/*
 * Wraps the data-file reader for the engine's two project entries and its resource entries.
 * ReadProjectEntry opens the file, finds one of the two project entries and extracts it to memory,
 * recording which of those three steps failed so that ProjectEntryFailureMessage can turn it into
 * the user's text. The resource functions treat every entry except the project file's as a
 * resource, either listing those names or extracting them into a folder.
 */
#include "core/datafile/project_entries.h"

#include "core/datafile/data_file_reader.h"
#include "core/text/strings.h"

namespace nb {

// Any value other than kProject maps to the second project file's name.
const char* ProjectEntryName(EProjectEntry which) {
    return which == EProjectEntry::kProject ? kProjectEntryName : kProjectDataEntryName;
}

std::string ProjectEntryFailureMessage(EProjectEntry which, EProjectEntryStep failedStep) {
    const bool second = which == EProjectEntry::kProjectData;
    switch (failedStep) {
        case EProjectEntryStep::kDone: return {};
        case EProjectEntryStep::kListing: return "Failed to get archive directory listing.";
        case EProjectEntryStep::kFinding:
            return second ? "Failed to find project file (2) in archive." : "Failed to find project file in archive.";
        case EProjectEntryStep::kExtracting:
            return second ? "Failed to extract project file (2) to memory."
                          : "Failed to extract project file to memory.";
    }
    // Reached only for a step value outside the enumerators.
    return {};
}

ProjectEntryRead ReadProjectEntry(const std::string& dataFilePath, EProjectEntry which,
                                  std::vector<std::uint8_t>& content, const std::string& password) {
    // Cleared first, so every early return below leaves content empty.
    content.clear();
    DataFileReader reader(password);
    DataFileResult opened = reader.OpenFile(dataFilePath);
    // An open failure counts as the listing step, and the open's own result is kept as the cause.
    if (!opened) return {EProjectEntryStep::kListing, opened};
    const DataFileEntry* entry = reader.Find(ProjectEntryName(which));
    if (!entry)
        return {EProjectEntryStep::kFinding,
                DataFileResult::Fail(EDataFileError::kEntryNotFound, ProjectEntryName(which))};
    DataFileResult extracted = reader.ExtractToMemory(*entry, content);
    if (!extracted) return {EProjectEntryStep::kExtracting, extracted};
    return {};
}

bool IsKeptInMemoryOnly(const std::string& entryName) { return EqualsNoCase(entryName, kProjectEntryName); }

std::vector<std::string> ResourceEntryNames(const DataFileListing& listing) {
    std::vector<std::string> names;
    for (const DataFileEntry& entry : listing)
        if (!IsKeptInMemoryOnly(entry.name)) names.push_back(entry.name);
    return names;
}

DataFileResult ListResourceEntryNames(const std::string& dataFilePath, std::vector<std::string>& names) {
    names.clear();
    // Opened without a password, unlike the two functions that extract content.
    DataFileReader reader;
    DataFileResult opened = reader.OpenFile(dataFilePath);
    if (opened) names = ResourceEntryNames(reader.List());
    return opened;
}

DataFileResult ExtractResources(const std::string& dataFilePath, const std::string& folder,
                                std::vector<std::string>& written, const std::string& password) {
    written.clear();
    DataFileReader reader(password);
    DataFileResult opened = reader.OpenFile(dataFilePath);
    if (!opened) return opened;
    // The predicate is true only for the project file's entry, the same one ResourceEntryNames
    // leaves out.
    return reader.ExtractAllToFolder(
        folder, [](const DataFileEntry& entry) { return IsKeptInMemoryOnly(entry.name); }, written);
}

}  // namespace nb
