#pragma once
// The message keys the engine looks up in the current language table:
// MSG_ERROR, ERR_PLUGIN_LOAD_FAILED and every key of the error-code table.
#include <string>
#include <vector>

namespace nbpack {

const std::vector<std::string>& EngineMessageKeys();

}  // namespace nbpack
