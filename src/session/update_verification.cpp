/*
 * Decides whether a downloaded engine or data file may be put in place, and each check answers
 * false on any failure. The program check walks the PE headers with positioned reads, finds the
 * furthest byte that any header, section, string table or signature names, and compares it with
 * the file size. The engine check adds the version resource to that. The data-file check reads
 * every entry through and parses both project entries; the signed-payload check compares size and
 * SHA-256 with the signed list and logs any refusal.
 */
#include "session/update_verification.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "core/datafile/data_file_reader.h"
#include "core/datafile/project_entries.h"
#include "core/log/log_line.h"
#include "core/project/project_file.h"
#include "core/screens/screen_class_registry.h"
#include "core/signing/p256_key_pem.h"
#include "core/strings/file_versions.h"
#include "core/text/strings.h"
#include "session/update_log.h"
#include "sys/handle.h"
#include "sys/sha256_digest.h"
#include "sys/version_info.h"

namespace nb {

namespace {

// Seeks to an absolute offset and demands the whole size, so a read that runs past the end of a
// cut file returns fewer bytes and false, which turns any header read beyond the file into a
// refusal.
bool ReadAt(HANDLE file, std::uint64_t offset, void* buffer, DWORD size) {
    LARGE_INTEGER position;
    position.QuadPart = static_cast<LONGLONG>(offset);
    if (!::SetFilePointerEx(file, position, nullptr, FILE_BEGIN)) return false;
    DWORD read = 0;
    return ::ReadFile(file, buffer, size, &read, nullptr) && read == size;
}

}  // namespace

bool IsCompleteProgramFile(const std::string& path) {
    unique_hfile file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file.get(), &size)) return false;
    const std::uint64_t fileSize = static_cast<std::uint64_t>(size.QuadPart);

    IMAGE_DOS_HEADER dos{};
    if (!ReadAt(file.get(), 0, &dos, sizeof(dos)) || dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew <= 0)
        return false;
    const std::uint64_t headerOffset = static_cast<std::uint64_t>(dos.e_lfanew);
    DWORD signature = 0;
    IMAGE_FILE_HEADER header{};
    if (!ReadAt(file.get(), headerOffset, &signature, sizeof(signature)) || signature != IMAGE_NT_SIGNATURE ||
        !ReadAt(file.get(), headerOffset + sizeof(signature), &header, sizeof(header)) || header.NumberOfSections == 0)
        return false;

    // end starts just past the section table, the least a file with these headers can hold;
    // reaches raises it to the end of any non-empty range, so end becomes the furthest byte named.
    // Example: a section with raw data at 0x5000 and 0x2000 bytes pushes end to 0x7000, and a
    // download of 0x6800 bytes is then refused.
    const std::uint64_t optionalOffset = headerOffset + sizeof(signature) + sizeof(header);
    std::uint64_t sectionOffset = optionalOffset + header.SizeOfOptionalHeader;
    std::uint64_t end = sectionOffset + std::uint64_t{header.NumberOfSections} * sizeof(IMAGE_SECTION_HEADER);
    auto reaches = [&end](std::uint64_t offset, std::uint64_t size) {
        if (size != 0 && offset + size > end) end = offset + size;
    };
    for (WORD i = 0; i < header.NumberOfSections; ++i, sectionOffset += sizeof(IMAGE_SECTION_HEADER)) {
        IMAGE_SECTION_HEADER section{};
        if (!ReadAt(file.get(), sectionOffset, &section, sizeof(section))) return false;
        reaches(section.PointerToRawData, section.SizeOfRawData);
    }
    // A symbol table (with its string table after it) and a signature lie
    // outside the sections, at the end of the file, where a cut lands first.
    if (header.PointerToSymbolTable != 0) {
        // The string table follows the symbol records, taken as 18 bytes each, so 10 symbols at
        // 0x1000 put it at 0x10B4. Its first four bytes give its size including themselves, and a
        // smaller value still counts as four.
        const std::uint64_t strings =
            std::uint64_t{header.PointerToSymbolTable} + std::uint64_t{header.NumberOfSymbols} * 18;
        DWORD stringsSize = 0;
        if (!ReadAt(file.get(), strings, &stringsSize, sizeof(stringsSize))) return false;
        reaches(strings, stringsSize < sizeof(stringsSize) ? sizeof(stringsSize) : stringsSize);
    }
    WORD magic = 0;
    if (!ReadAt(file.get(), optionalOffset, &magic, sizeof(magic))) return false;
    // The optional header's magic decides whether the data directories sit at the 64-bit or the
    // 32-bit offset.
    const std::uint64_t directories = magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC
                                          ? offsetof(IMAGE_OPTIONAL_HEADER64, DataDirectory)
                                          : offsetof(IMAGE_OPTIONAL_HEADER32, DataDirectory);
    const std::uint64_t securityEntry = directories + IMAGE_DIRECTORY_ENTRY_SECURITY * sizeof(IMAGE_DATA_DIRECTORY);
    // An optional header too short to hold the security entry has no signature to reach.
    if (securityEntry + sizeof(IMAGE_DATA_DIRECTORY) <= header.SizeOfOptionalHeader) {
        IMAGE_DATA_DIRECTORY security{};
        if (!ReadAt(file.get(), optionalOffset + securityEntry, &security, sizeof(security))) return false;
        reaches(security.VirtualAddress, security.Size);  // a file offset for this directory
    }
    return end <= fileSize;
}

bool IsExpectedEngine(const std::string& path, const std::string& currentVersion, const std::string& buildSignature) {
    if (!IsCompleteProgramFile(path)) return false;
    FileVersionStrings strings;
    ReadFileVersionStrings(path, strings);
    // A missing version resource leaves fileVersion empty and refuses, and any difference from
    // currentVersion refuses too.
    if (strings.fileVersion.empty() || CompareFileVersions(strings.fileVersion, currentVersion) != 0) return false;
    // A server file without a signature names its release by version alone.
    return buildSignature.empty() || strings.privateBuild == buildSignature;
}

bool IsExpectedDataFile(const std::string& path, const EntryCrcInventory& serverInventory) {
    DataFileReader reader;
    if (!reader.OpenFile(path)) return false;
    if (!CrcInventoriesMatch(reader.CrcInventory(), serverInventory)) return false;
    // Each entry is read to its end into a callback that drops the bytes, so only the reader's
    // result decides; one unreadable entry refuses the whole file.
    for (const DataFileEntry& entry : reader.List()) {
        const DataFileResult read =
            reader.ExtractEntry(entry, [](const std::uint8_t*, std::size_t) { return DataFileResult::Ok(); });
        if (!read) return false;
    }
    // Once in place, a file whose project the engine cannot read would end
    // every later start with the damaged-file message.
    try {
        // The one buffer is reused for both project entries, and an allocation failure while
        // extracting or parsing refuses instead of escaping.
        std::vector<std::uint8_t> bytes;
        const DataFileEntry* project = reader.Find(kProjectEntryName);
        if (!project || !reader.ExtractToMemory(*project, bytes)) return false;
        if (!ReadProjectFile(bytes, ProjectFileClassRegistry())) return false;
        const DataFileEntry* projectData = reader.Find(kProjectDataEntryName);
        if (!projectData || !reader.ExtractToMemory(*projectData, bytes)) return false;
        return static_cast<bool>(ReadProjectDTFile(bytes));
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool MatchesSignedPayload(UpdateLog& log, const SignatureFile& signedRelease, const std::string& payloadName,
                          const std::string& path, std::string* refusal) {
    // Logs the text at error level, hands it to the caller when asked and yields false, so each
    // refusal is a single return.
    auto refuse = [&](const std::string& text) {
        log.Write(text, kLogError, 0);
        if (refusal) *refusal = text;
        return false;
    };
    const SignedPayload* payload = signedRelease.FindPayload(payloadName);
    if (!payload) return refuse(Format("Update refused: '%s' is not in the signed payload list.", payloadName.c_str()));
    std::uint64_t size = 0;
    int code = 0;
    // A file that cannot be hashed leaves digest empty and is refused like a mismatch, with its
    // digest shown as 'unreadable'.
    const std::optional<Sha256Digest> digest = Sha256OfFile(path, size, code);
    if (!digest || size != payload->size || *digest != payload->sha256) {
        return refuse(Format("Update refused: '%s' does not match its signed size and SHA-256 (signed: %llu bytes, "
                             "%s; downloaded: %llu bytes, %s).",
                             payloadName.c_str(), static_cast<unsigned long long>(payload->size),
                             HexText(payload->sha256.data(), 32).c_str(), static_cast<unsigned long long>(size),
                             digest ? HexText(digest->data(), 32).c_str() : "unreadable"));
    }
    return true;
}

}  // namespace nb
