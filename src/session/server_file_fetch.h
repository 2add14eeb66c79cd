#pragma once
// The server file's way into the session: fetched from an update server (or
// loaded from a local file), checked against the data file's signing keys
// when it holds any (core/signing), decoded and read into the record, then
// handed over: the working server is set, the language applied again and the
// self-update run. Without keys the file is read as it always was.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/project/server_location.h"
#include "session/update_context.h"

namespace nb {

class UpdateLog;
struct LoadedProject;

// A fetch's result: the last-error code and the failure line it logged, and
// whether the self-update after a fetched file aborted the session's update.
struct ServerFileFetch : UpdateResult {
    bool aborted = false;

    // What the script action answers.
    bool Fetched() const { return Ok() && !aborted; }
};

// Fetches "<name>.nb1" from `server` (whose address and credentials may name
// session variables) into the project's record, whose name and last error it
// sets, and logs a failure. On success the server becomes the working server,
// the current language is applied again and the self-update check runs.
ServerFileFetch FetchServerFile(const UpdateContext& context, const CServerFileLocation& server,
                                const std::string& name, const std::string& key, bool showRestartPrompt);

// Reads a local server file into the project's record and sets its last
// error (see ReadLocalServerFile); a file read applies the language again.
UpdateResult LoadServerFile(const UpdateContext& context, const std::string& path, const std::string& key);

// Fetches the signature file: true and its bytes, or false when there is
// none (or it cannot be fetched).
using SignatureFetch = std::function<bool(std::vector<std::uint8_t>& bytes)>;

// Checks `serverFile` against the data file's keys and, when they pass,
// reads it into the project's record. A refusal is logged (which check
// failed; that line is the result's text) and gives kServerFileRead with the
// record untouched. On success with keys, the highest accepted serial is
// raised and the signed payload list kept for the self-update and the
// scripts; otherwise that list is cleared. The code is the read's
// (LoadServerFileBytes).
UpdateResult ReadServerFileChecked(LoadedProject& project, UpdateLog& log, const std::vector<std::uint8_t>& serverFile,
                                   const std::string& key, const SignatureFetch& fetchSignature);

// Reads a local server file into the project's record: 0, 3604 (missing),
// 3607 (cannot be opened), 3606 (too short) or 3603 (cannot be decoded or
// parsed, or refused by the signature checks; its ".sig" lies beside it).
UpdateResult ReadLocalServerFile(LoadedProject& project, UpdateLog& log, const std::string& path,
                                 const std::string& key);

// The address of "<name>.nb1" on a server: HTTP(S) and FTP addresses lose
// their trailing '/' and FTP gains "ftp://" when it has no scheme; folders
// lose their trailing '\'.
std::string ServerFileAddress(std::int32_t type, const std::string& address, const std::string& name);

}  // namespace nb
