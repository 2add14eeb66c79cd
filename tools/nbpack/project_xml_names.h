#pragma once
// The words project.xml uses for the numeric kinds of servers and images.
// Numbers are accepted wherever a word is.
#include <cstdint>
#include <string>

namespace nbpack {

std::string ServerTypeWord(std::int32_t type);
std::int32_t ServerTypeOfWord(const std::string& word);

std::string ImageKindWord(std::int32_t kind);
std::int32_t ImageKindOfWord(const std::string& word);

}  // namespace nbpack
