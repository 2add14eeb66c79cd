#pragma once
// Reading the signing keys a data file carries (signing_keys.h).
#include <string>

#include "core/signing/signing_keys.h"

namespace nb {

enum class EDataFileKeys {
    kNone,     // the data file holds no keys: server files need no signature
    kPresent,  // `keys` holds them
    kBroken,   // the entry is there but cannot be read: refuse every server file
};

// `error` says why for kBroken (and for a data file that cannot be opened,
// which is kBroken too: it cannot be told whether the keys are there).
EDataFileKeys ReadDataFileSigningKeys(const std::string& dataFilePath, SigningKeys& keys, std::string& error);

}  // namespace nb
