#include "core/crypto/crypto_result.h"

namespace nb {

std::int32_t CryptoLastErrorCode(ECryptoError error) {
    switch (error) {
    case ECryptoError::kNone: return 0;
    case ECryptoError::kInvalidBase64String: return 34000;
    case ECryptoError::kBase64DecodingFailed: return 34001;
    case ECryptoError::kInvalidBlowfishHeader: return 34002;
    case ECryptoError::kIncompatibleBlowfishFile: return 34003;
    case ECryptoError::kEmptyKey: return 34003;
    }
    return 34003;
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
