#pragma once
// The message keys the engine looks up in the current language table: its
// own messages (errors, self-update prompts, transfer and file-operation
// status texts, size words) and every key of the error-code table.
#include <string>
#include <vector>

namespace nbpack {

const std::vector<std::string>& EngineMessageKeys();

}  // namespace nbpack
