/*
 * Builds the default server file record, which starts with one server script named "Server Script"
 * whose text is only the default comment.
 */
#include "core/serverfile/server_file_data.h"

namespace nb {

ServerFileData::ServerFileData() { serverScripts.push_back(CQBEvent{"", "Server Script", DefaultServerScript()}); }

const std::string& DefaultServerScript() {
    static const std::string text =
        "--------------------------------------------\r\n"
        "-- The Server Script finds out whether an\r\n"
        "-- update is needed and performs it.\r\n"
        "--------------------------------------------\r\n";
    return text;
}

}  // namespace nb
