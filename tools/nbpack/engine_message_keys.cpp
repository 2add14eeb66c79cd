#include "engine_message_keys.h"

#include <algorithm>

#include "core/project/error_codes.h"

namespace nbpack {

const std::vector<std::string>& EngineMessageKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> made{"MSG_ERROR", "ERR_PLUGIN_LOAD_FAILED"};
        for (const nb::CErrorCodeKey& entry : nb::ErrorCodeTable()) {
            if (std::find(made.begin(), made.end(), entry.key) == made.end()) made.emplace_back(entry.key);
        }
        return made;
    }();
    return keys;
}

}  // namespace nbpack
