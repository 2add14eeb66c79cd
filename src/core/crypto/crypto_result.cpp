/*
 * Maps the crypto error values to the engine's numeric error codes and to short readable names.
 */
#include "core/crypto/crypto_result.h"

#include "core/project/error_codes.h"

namespace nb {

std::int32_t CryptoLastErrorCode(ECryptoError error) {
    switch (error) {
    // kNone maps to 0, meaning no error.
    case ECryptoError::kNone: return 0;
    case ECryptoError::kInvalidBase64String: return err::kErrCryptoInvalidBase64String;
    case ECryptoError::kBase64DecodingFailed: return err::kErrCryptoErrorDecodingBase64String;
    case ECryptoError::kInvalidBlowfishHeader: return err::kErrCryptoInvalidBlowfishHeader;
    case ECryptoError::kIncompatibleBlowfishFile: return err::kErrCryptoIncompatibleBlowfishFile;
    // An empty key has no code of its own, so it is reported with the incompatible-data code.
    case ECryptoError::kEmptyKey: return err::kErrCryptoIncompatibleBlowfishFile;
    }
    // Reached only for a value outside the enumerators, which then falls back to the
    // incompatible-data code.
    return err::kErrCryptoIncompatibleBlowfishFile;
}

const char* CryptoErrorName(ECryptoError error) {
    switch (error) {
    case ECryptoError::kNone: return "no error";
    case ECryptoError::kEmptyKey: return "empty Blowfish key";
    case ECryptoError::kInvalidBase64String: return "invalid Base64 string";
    case ECryptoError::kBase64DecodingFailed: return "Base64 string cannot be decoded";
    case ECryptoError::kInvalidBlowfishHeader: return "invalid Blowfish header";
    case ECryptoError::kIncompatibleBlowfishFile: return "incompatible Blowfish data";
    }
    return "unknown crypto error";
}

}  // namespace nb
