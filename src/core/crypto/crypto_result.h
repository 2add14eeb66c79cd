#pragma once
// Outcome of a Crypto codec or cipher operation on a byte buffer. Expected
// failures (bad input, unusable key) come back here, never as exceptions.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace nb {

enum class ECryptoError : int {
    kNone = 0,
    kEmptyKey,                   // the Blowfish key schedule needs at least one key byte
    kInvalidBase64String,        // a character outside the alphabet, "=" and skipped white space
    kBase64DecodingFailed,       // legal characters that do not form whole Base64 groups
    kInvalidBlowfishHeader,      // the older "QBBlowfish" form with lengths that do not fit
    kIncompatibleBlowfishFile,   // not whole blocks, or the padding is wrong (often: wrong key)
};

struct CryptoResult {
    ECryptoError error = ECryptoError::kNone;
    std::vector<std::uint8_t> bytes;  // the output; empty on failure

    static CryptoResult Ok(std::vector<std::uint8_t> bytes) { return {ECryptoError::kNone, std::move(bytes)}; }
    static CryptoResult Fail(ECryptoError error) { return {error, {}}; }

    bool IsOk() const { return error == ECryptoError::kNone; }
    explicit operator bool() const { return IsOk(); }
};

// The same for operations whose output is text (Base64 or a script string).
struct CryptoTextResult {
    ECryptoError error = ECryptoError::kNone;
    std::string text;  // empty on failure

    static CryptoTextResult Ok(std::string text) { return {ECryptoError::kNone, std::move(text)}; }
    static CryptoTextResult Fail(ECryptoError error) { return {error, {}}; }

    bool IsOk() const { return error == ECryptoError::kNone; }
    explicit operator bool() const { return IsOk(); }
};

// The script-visible last-error code of a failure: 0, or 34000 to 34003. An
// empty key has no code of its own in the engine's table; it reports 34003,
// because data under a key the cipher cannot use is as unreadable as an
// incompatible file. Actions may choose differently where that reads better.
std::int32_t CryptoLastErrorCode(ECryptoError error);

// Short English name, for logs and test output.
const char* CryptoErrorName(ECryptoError error);

}  // namespace nb
