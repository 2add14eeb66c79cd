#pragma once
// MD5 digests through the platform's cryptographic provider, as 32 lower-case
// hexadecimal digits.
#include <optional>
#include <string>

namespace nb {

// The digest of the text's bytes; nullopt only when the provider fails.
std::optional<std::string> Md5DigestOfText(const std::string& text);

// The digest of a file's content, read in blocks of 4096 bytes. On failure
// `code` receives the file code of the open or read failure (see file_bytes.h)
// and the result is nullopt.
std::optional<std::string> Md5DigestOfFile(const std::string& path, int& code);

}  // namespace nb
