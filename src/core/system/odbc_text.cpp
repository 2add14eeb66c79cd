/*
 * Turns script text into the NUL-separated buffer that the ODBC installer calls read, and maps
 * installer error numbers onto the engine's ODBC error codes.
 */
#include "core/system/odbc_text.h"

#include "core/project/error_codes.h"

namespace nb {

std::optional<std::string> OdbcBuffer(const std::string& text) {
    if (text.size() > kOdbcTextLimit) return std::nullopt;
    std::string buffer;
    buffer.reserve(kOdbcTextLimit + 2);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '0') {
            buffer += '\0';
            ++i;
        } else {
            buffer += text[i];
        }
    }
    // At most 1000 characters go in, so padding to 1002 always leaves at least two closing NUL
    // bytes.
    buffer.resize(kOdbcTextLimit + 2, '\0');
    return buffer;
}

int OdbcInstallerErrorCode(long installerError) {
    // Number 1 maps to kErrOdbcGeneral itself and 5 maps to kErrOdbcGeneral + 4.
    if (installerError >= 1 && installerError <= 22)
        return err::kErrOdbcGeneral - 1 + static_cast<int>(installerError);
    return err::kErrOdbcGeneral;
}

}  // namespace nb
