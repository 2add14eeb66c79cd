#pragma once
// Reading a server file's bytes into the session's record: the signature
// checks first, for a project whose data file holds signing keys
// (core/signing), then the decode and load. Without keys the file is read as
// it always was.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "session/update_context.h"

namespace nb {

class CSetupLog;
struct LoadedProject;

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
UpdateResult ReadServerFileChecked(LoadedProject& project, CSetupLog& log, const std::vector<std::uint8_t>& serverFile,
                                   const std::string& key, const SignatureFetch& fetchSignature);

// Reads a local server file into the project's record: 0, 3604 (missing),
// 3607 (cannot be opened), 3606 (too short) or 3603 (cannot be decoded or
// parsed, or refused by the signature checks; its ".sig" lies beside it).
UpdateResult ReadLocalServerFile(LoadedProject& project, CSetupLog& log, const std::string& path,
                                 const std::string& key);

}  // namespace nb
