// Crypto: MD5 and SHA-256 digests, Base64 coding, Blowfish encryption of files and
// strings, and ROT13. The ciphers and coders live in core/crypto; these
// actions read their arguments, move bytes to and from files and report codes.
#include "core/project/error_codes.h"
#include "script/actions/namespaces.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/crypto/base64.h"
#include "core/crypto/blowfish_base64_text.h"
#include "core/crypto/blowfish_decrypt_any_format.h"
#include "core/crypto/blowfish_padded_format.h"
#include "core/crypto/crypto_result.h"
#include "core/crypto/rot13.h"
#include "core/signing/p256_key_pem.h"
#include "script/action_frame.h"
#include "script/actions/library_call.h"
#include "sys/file_bytes.h"
#include "sys/md5_digest.h"
#include "sys/sha256_digest.h"

namespace nb {

namespace {

// The Blowfish file actions support paths of at most this many characters; a
// longer one fails as a path that cannot be found, never cut short.
constexpr std::size_t kLongestBlowfishPath = 256;

// Reads an optional line length, using the fallback when the argument is absent. Zero, negative
// and NaN values give 0, since !(value > 0) is true for each of them. Values above 1e9 are clamped
// and fractions are truncated. Examples: 76.9 gives 76, -5 gives 0 and 5e12 gives 1000000000.
std::size_t LineLengthArgument(lua_State* L, int index, double fallback) {
    const double value = OptionalNumber(L, index, Nil::IsAbsent, fallback);
    if (!(value > 0)) return 0;
    if (value > 1e9) return static_cast<std::size_t>(1000000000);
    return static_cast<std::size_t>(value);
}

// The text is hashed as given. When no digest comes back, the script gets code 9999 and an empty
// text.
int CryptoMD5DigestFromString(lua_State* L) {
    CheckArgCount(L, 1);
    const std::string text = CheckString(L, 1);
    ResetLastErrorViaScript(L);
    const std::optional<std::string> digest = Md5DigestOfText(text);
    return FinishWithText(L, digest ? 0 : 9999, digest.value_or(""));
}

// Md5DigestOfFile reports its own code through the out parameter, so a read failure keeps its file
// error code rather than 9999.
int CryptoMD5DigestFromFile(lua_State* L) {
    CheckArgCount(L, 1);
    const std::string path = CheckString(L, 1);
    ResetLastErrorViaScript(L);
    int code = 0;
    const std::optional<std::string> digest = Md5DigestOfFile(path, code);
    return FinishWithText(L, code, digest.value_or(""));
}

// SHA-256 as 64 lower-case hexadecimal digits, like the MD5 actions' form;
// a Server Script compares it with Novabridge.GetSignedPayload's.
int CryptoSHA256(lua_State* L) {
    CheckArgCount(L, 1);
    const std::string text = CheckString(L, 1);
    ResetLastErrorViaScript(L);
    const std::optional<Sha256Digest> digest = Sha256OfBytes(text.data(), text.size());
    // 32 digest bytes give 64 hex digits. A missing digest gives 9999 and an empty text, as in the
    // MD5 text action.
    return FinishWithText(L, digest ? 0 : 9999, digest ? HexText(digest->data(), 32) : "");
}

int CryptoSHA256File(lua_State* L) {
    CheckArgCount(L, 1);
    const std::string path = CheckString(L, 1);
    ResetLastErrorViaScript(L);
    int code = 0;
    std::uint64_t size = 0;
    // Both the code and the digest come from Sha256OfFile. The size it fills in is not passed on
    // to the script.
    const std::optional<Sha256Digest> digest = Sha256OfFile(path, size, code);
    return FinishWithText(L, code, digest ? HexText(digest->data(), 32) : "");
}

// The arguments are source, destination and an optional line length that defaults to 76. A read
// failure returns before the destination is touched, and the code of the write is the action's
// result.
int CryptoBase64EncodeToFile(lua_State* L) {
    CheckArgCount(L, 2);
    const std::string source = CheckString(L, 1);
    const std::string destination = CheckString(L, 2);
    const std::size_t lineLength = LineLengthArgument(L, 3, 76);
    ResetLastErrorViaScript(L);
    std::vector<std::uint8_t> bytes;
    int code = ReadFileBytes(source, bytes);
    if (code != 0) return FinishWithoutResult(L, code);
    const std::string text = Base64Encode(bytes, lineLength);
    code = WriteFileBytes(destination, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    return FinishWithoutResult(L, code);
}

int CryptoBase64EncodeToString(lua_State* L) {
    CheckArgCount(L, 1);
    const std::string source = CheckString(L, 1);
    const std::size_t lineLength = LineLengthArgument(L, 2, 76);
    ResetLastErrorViaScript(L);
    std::vector<std::uint8_t> bytes;
    const int code = ReadFileBytes(source, bytes);
    // A read failure gives the read code with an empty text.
    if (code != 0) return FinishWithText(L, code, "");
    return FinishWithText(L, 0, Base64Encode(bytes, lineLength));
}

// A decode failure maps the crypto error to a last-error code and writes nothing. Only a
// successful decode creates or overwrites the destination.
int DecodeBase64IntoFile(lua_State* L, const std::string& text, const std::string& destination) {
    const CryptoResult decoded = Base64Decode(text);
    if (!decoded) return FinishWithoutResult(L, CryptoLastErrorCode(decoded.error));
    return FinishWithoutResult(L, WriteFileBytes(destination, decoded.bytes));
}

int CryptoBase64DecodeFromFile(lua_State* L) {
    CheckArgCount(L, 2);
    const std::string source = CheckString(L, 1);
    const std::string destination = CheckString(L, 2);
    ResetLastErrorViaScript(L);
    std::vector<std::uint8_t> bytes;
    const int code = ReadFileBytes(source, bytes);
    if (code != 0) return FinishWithoutResult(L, code);
    // The file's bytes are handed to the decoder unchanged, as text.
    return DecodeBase64IntoFile(L, std::string(bytes.begin(), bytes.end()), destination);
}

int CryptoBase64DecodeFromString(lua_State* L) {
    CheckArgCount(L, 2);
    const std::string text = CheckString(L, 1);
    const std::string destination = CheckString(L, 2);
    ResetLastErrorViaScript(L);
    return DecodeBase64IntoFile(L, text, destination);
}

// The work shared by the two Blowfish file actions: checks the paths and the
// key, reads the source, transforms it and writes the destination.
template <typename Transform>
int BlowfishFileAction(lua_State* L, Transform transform) {
    CheckArgCount(L, 3);
    const std::string source = CheckString(L, 1);
    const std::string destination = CheckString(L, 2);
    const std::string key = CheckString(L, 3);
    ResetLastErrorViaScript(L);
    // The path lengths are checked before the key. A 257-character path fails with
    // kErrInvalidSourceSpecified even when the key is also empty.
    if (source.size() > kLongestBlowfishPath || destination.size() > kLongestBlowfishPath) {
        return FinishWithoutResult(L, err::kErrInvalidSourceSpecified);
    }
    // An empty key is rejected before the source is read, and no destination is written on this
    // path.
    if (key.empty()) return FinishWithoutResult(L, CryptoLastErrorCode(ECryptoError::kEmptyKey));
    std::vector<std::uint8_t> bytes;
    int code = ReadFileBytes(source, bytes);
    if (code != 0) return FinishWithoutResult(L, code);
    const CryptoResult result = transform(bytes, key);
    if (!result) {
        // The destination is still created, empty, so a script sees the same
        // files whether the key was wrong or the data was.
        WriteFileBytes(destination, nullptr, 0);
        return FinishWithoutResult(L, CryptoLastErrorCode(result.error));
    }
    // On success, the code of the write is the result. The empty-file write in the failure branch
    // reports nothing.
    code = WriteFileBytes(destination, result.bytes);
    return FinishWithoutResult(L, code);
}

// Writes the padded format, which the decrypt action's any-format reader accepts.
int CryptoBlowfishEncrypt(lua_State* L) {
    return BlowfishFileAction(L, [](const std::vector<std::uint8_t>& bytes, const std::string& key) {
        return BlowfishEncryptPadded(bytes, key);
    });
}

int CryptoBlowfishDecrypt(lua_State* L) {
    return BlowfishFileAction(L, [](const std::vector<std::uint8_t>& bytes, const std::string& key) {
        return BlowfishDecryptAnyFormat(bytes, key);
    });
}

int CryptoBlowfishEncryptString(lua_State* L) {
    CheckArgCount(L, 2);
    const std::string text = CheckString(L, 1);
    const std::string key = CheckString(L, 2);
    // The line length defaults to 0 here, unlike the Base64 actions' 76.
    const std::size_t lineLength = LineLengthArgument(L, 3, 0);
    ResetLastErrorViaScript(L);
    const CryptoTextResult result = BlowfishEncryptTextToBase64(text, key, lineLength);
    // The code and the text both come from the one result, so a failure still returns whatever
    // text the result holds.
    return FinishWithText(L, CryptoLastErrorCode(result.error), result.text);
}

int CryptoBlowfishDecryptString(lua_State* L) {
    CheckArgCount(L, 2);
    const std::string text = CheckString(L, 1);
    const std::string key = CheckString(L, 2);
    ResetLastErrorViaScript(L);
    const CryptoTextResult result = BlowfishDecryptTextFromBase64(text, key);
    return FinishWithText(L, CryptoLastErrorCode(result.error), result.text);
}

int CryptoRot13(lua_State* L) {
    CheckArgCount(L, 1);
    const std::string text = CheckString(L, 1);
    ResetLastErrorViaScript(L);
    // Rot13 has no failure path: the code is always 0.
    return FinishWithText(L, 0, Rot13(text));
}

// The nullptr pair ends the list, as luaL_Reg tables require.
const luaL_Reg kCryptoActions[] = {
    {"MD5DigestFromString", CryptoMD5DigestFromString},
    {"MD5DigestFromFile", CryptoMD5DigestFromFile},
    {"SHA256", CryptoSHA256},
    {"SHA256File", CryptoSHA256File},
    {"Base64EncodeToFile", CryptoBase64EncodeToFile},
    {"Base64EncodeToString", CryptoBase64EncodeToString},
    {"Base64DecodeFromFile", CryptoBase64DecodeFromFile},
    {"Base64DecodeFromString", CryptoBase64DecodeFromString},
    {"BlowfishEncrypt", CryptoBlowfishEncrypt},
    {"BlowfishDecrypt", CryptoBlowfishDecrypt},
    {"BlowfishEncryptString", CryptoBlowfishEncryptString},
    {"BlowfishDecryptString", CryptoBlowfishDecryptString},
    {"Rot13", CryptoRot13},
    {nullptr, nullptr},
};

}  // namespace

// The actions become fields of the global table "Crypto".
void RegisterCryptoActions(lua_State* L) { RegisterNamespace(L, "Crypto", kCryptoActions); }

}  // namespace nb
