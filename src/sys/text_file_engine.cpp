/*
 * Reads, splits, appends and replaces whole text files through the Win32 file calls. Reading goes
 * through Probe, which checks that the file exists, opens it for shared reading and checks the
 * size limit before any byte is read. ReplaceTextFile writes a temporary file in the target's
 * folder, flushes it and moves it over the target, and deletes it on any failure.
 */
#include "sys/text_file_engine.h"

#include <windows.h>

#include <algorithm>

#include "sys/handle.h"

namespace nb {

namespace {

constexpr DWORD kBlockSize = 8192;

unique_hfile OpenForReading(const std::string& path) {
    return unique_hfile(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Missing comes from the attribute query before any open, so a file that exists but cannot be
// opened reads as CannotOpen; on Read the file stays open for the caller.
TextFileRead Probe(const std::string& path, unique_hfile& file) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return TextFileRead::Missing;
    file = OpenForReading(path);
    if (!file) return TextFileRead::CannotOpen;
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file.get(), &size)) return TextFileRead::CannotOpen;
    if (static_cast<std::uint64_t>(size.QuadPart) > kTextFileLimit) return TextFileRead::TooLarge;
    return TextFileRead::Read;
}

bool WriteAll(HANDLE file, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // Writes at most 1 MiB per call so the count fits a DWORD; a zero-byte write ends the loop
        // instead of repeating forever.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size() - done, 1u << 20));
        DWORD written = 0;
        if (!::WriteFile(file, text.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

// The full path up to its last component, with the separator kept: "C:\a\b.txt" gives "C:\a\".
// Empty when the path has no file part, as with a trailing separator, or when it does not fit the
// buffer.
std::string FolderOf(const std::string& path) {
    std::vector<char> buffer(MAX_PATH * 4);
    char* namePart = nullptr;
    const DWORD length =
        ::GetFullPathNameA(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), &namePart);
    if (length == 0 || length >= buffer.size() || namePart == nullptr) return std::string();
    return std::string(buffer.data(), static_cast<size_t>(namePart - buffer.data()));
}

}  // namespace

TextFileRead ProbeTextFile(const std::string& path) {
    unique_hfile file;
    return Probe(path, file);
}

TextFileRead ReadTextFile(const std::string& path, std::string& text) {
    text.clear();
    unique_hfile file;
    const TextFileRead answer = Probe(path, file);
    if (answer != TextFileRead::Read) return answer;
    std::vector<char> block(kBlockSize);
    for (;;) {
        DWORD got = 0;
        // A failed or zero read ends the loop. A block whose first zero byte is at offset 100 adds
        // 100 bytes, and the next block is still read after it.
        if (!::ReadFile(file.get(), block.data(), kBlockSize, &got, nullptr) || got == 0) break;
        size_t length = 0;
        while (length < got && block[length] != '\0') ++length;
        text.append(block.data(), length);
    }
    return TextFileRead::Read;
}

std::vector<std::string> SplitTextLines(const std::string& text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    size_t start = 0;
    for (;;) {
        // "a\r\n\r\nb" gives "a", "", "b"; a trailing CR LF adds no empty last line, and a lone CR
        // or LF stays inside its line.
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            if (start < text.size()) lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

bool AppendTextFile(const std::string& path, const std::string& text) {
    unique_hfile file(::CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    return WriteAll(file.get(), text);
}

bool ReplaceTextFile(const std::string& path, const std::string& text) {
    // A read-only file is never replaced, as it could never be overwritten.
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return false;
    const std::string folder = FolderOf(path);
    if (folder.empty()) return false;
    char temporary[MAX_PATH];
    // With zero as the number, the call creates a uniquely named empty file in the target's
    // folder, so the later move stays on one volume.
    if (::GetTempFileNameA(folder.c_str(), "nbt", 0, temporary) == 0) return false;
    bool written = false;
    {
        unique_hfile file(::CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                        nullptr));
        // The handle closes at the end of this block, before the move, because the file was opened
        // without sharing; the flush puts the text on disk before the file takes the target's
        // name.
        written = file && WriteAll(file.get(), text) && ::FlushFileBuffers(file.get());
    }
    if (written && ::MoveFileExA(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    ::DeleteFileA(temporary);
    return false;
}

}  // namespace nb
