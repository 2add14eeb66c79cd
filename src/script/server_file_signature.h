#pragma once
// The signature checks on a server file's bytes before they are read, for
// a project whose data file holds signing keys (core/signing). Without keys
// nothing changes: the file is read as it always was.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace nb {

class Session;

// Fetches the signature file: true and its bytes, or false when there is
// none (or it cannot be fetched).
using SignatureFetch = std::function<bool(std::vector<std::uint8_t>& bytes)>;

// Checks `serverFile` against the data file's keys and, when they pass,
// reads it into the session's record. A refusal is logged (which check
// failed) and gives kServerFileRead with the record untouched. On success
// with keys, the highest accepted serial is raised and the signed payload
// list kept for the self-update and the scripts; otherwise that list is
// cleared. Returns the read's code (LoadServerFileBytes).
std::int32_t ReadServerFileChecked(Session& session, const std::vector<std::uint8_t>& serverFile,
                                   const std::string& key, const SignatureFetch& fetchSignature);

}  // namespace nb
