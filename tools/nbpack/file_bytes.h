#pragma once
// Whole-file reading and writing, for the project folder and the data file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace nbpack {

// False when the file cannot be opened or read.
bool ReadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);
bool ReadFileText(const std::filesystem::path& path, std::string& text);

// Creates or replaces the file (its folder must exist); false on failure.
bool WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
bool WriteFileText(const std::filesystem::path& path, const std::string& text);

}  // namespace nbpack
