#include "engine_message_keys.h"

#include <algorithm>

#include "core/project/error_codes.h"

namespace nbpack {

namespace {

// The messages the engine's own code shows, apart from the error-code table.
const char* const kEngineMessageKeys[] = {
    // session start
    "MSG_ERROR", "ERR_PLUGIN_LOAD_FAILED",
    // self-update
    "MSG_UPDATE_ABORT_TITLE", "MSG_UPDATE_ABORT_NEEDED", "MSG_UPDATE_RESTART_TITLE", "MSG_UPDATE_RESTART_NEEDED",
    "MSG_UPDATE_CLIENT_ENGINE", "MSG_UPDATE_CLIENT_DATA",
    // server file download and its status dialog
    "MSG_DOWNLOADING", "MSG_SAVING", "MSG_FROM", "MSG_ESTIMATED_TIME_LEFT", "MSG_KB_PER_SEC", "MSG_SIZE_BYTES",
    "MSG_SIZE_KILOBYTES", "MSG_SIZE_MEGABYTES",
    // String.GetFormattedSize
    "MSG_SIZE_GIGABYTES", "MSG_SIZE_TERABYTES",
    // transfer engine status reports
    "MSG_INITIALIZING", "MSG_RESOLVING_HOST_NAME", "MSG_HOST_NAME_RESOLVED", "MSG_CONNECTING_TO_SERVER",
    "MSG_CONNECTED_TO_SERVER", "MSG_QUERYING_INTERNET", "MSG_REDIRECTING", "MSG_CLOSING_CONNECTION",
    "MSG_CONNECTION_CLOSED", "MSG_STATUS_HANDLE_CREATED", "MSG_STATUS_HANDLE_CLOSING", "MSG_STATUS_REQUEST_COMPLETE",
    // file and folder actions with the status dialog
    "MSG_COPYING", "MSG_MOVING", "MSG_DELETING", "MSG_INSTALLING", "MSG_SEARCHING", "MSG_FROM_CAP", "MSG_TO_CAP",
    "MSG_INSTALL_ALWAYS_ASK_OVERWRITE_MSG", "MSG_INSTALL_DO_YOU_WANT_OVERWRITE", "MSG_INSTALL_FILE_OLDER_MSG",
    "MSG_NOTICE",
    // System.Reboot
    "MSG_REBOOT_FAILED",
    // HTTP.GetFileSize
    "MSG_READING",
};

}  // namespace

const std::vector<std::string>& EngineMessageKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> made(std::begin(kEngineMessageKeys), std::end(kEngineMessageKeys));
        for (const nb::ErrorCodeKey& entry : nb::ErrorCodeTable()) {
            if (std::find(made.begin(), made.end(), entry.key) == made.end()) made.emplace_back(entry.key);
        }
        return made;
    }();
    return keys;
}

}  // namespace nbpack
