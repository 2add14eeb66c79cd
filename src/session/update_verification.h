#pragma once
// Checks a downloaded update before it may replace anything: a transfer that
// was cut short or a wrong file on the server must never become the engine
// or the data file.
#include <string>

#include "core/datafile/crc_inventory.h"
#include "core/signing/signature_file.h"

namespace nb {

class UpdateLog;

// A Windows program whose headers are intact and whose file holds every
// section the headers name (a truncated download fails here).
bool IsCompleteProgramFile(const std::string& path);

// A complete program whose version resource says exactly the release the
// server file names: the same version and, when the server file gives one,
// the same build signature.
bool IsExpectedEngine(const std::string& path, const std::string& currentVersion, const std::string& buildSignature);

// A data file whose directory can be listed, whose inventory matches the
// server's, whose every entry reads back with its CRC and whose two project
// files read as start-up reads them.
bool IsExpectedDataFile(const std::string& path, const EntryCrcInventory& serverInventory);

// For a signed server file: the file is listed among its payloads under
// `payloadName` with exactly its size and SHA-256. A file that is not is
// logged as refused, saying whether it is unlisted or differs; `refusal`,
// when given, receives that line.
bool MatchesSignedPayload(UpdateLog& log, const SignatureFile& signedRelease, const std::string& payloadName,
                          const std::string& path, std::string* refusal = nullptr);

}  // namespace nb
