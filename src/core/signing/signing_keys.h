#pragma once
// The public keys a data file carries, in its entry "_NBKeys.pem": a line
// "Project: <identity>" and one or more "PUBLIC KEY" blocks. An engine that
// finds the entry accepts only server files signed by one of the keys for
// that project; a data file without it works as it always did. Engines that
// predate signing extract the entry like any resource and ignore it.
#include <string>
#include <string_view>
#include <vector>

#include "core/signing/p256_key_pem.h"

namespace nb {

inline constexpr const char* kSigningKeysEntryName = "_NBKeys.pem";

struct SigningKeys {
    std::string projectId;
    std::vector<P256PublicKey> keys;

    bool Empty() const { return keys.empty(); }
    const P256PublicKey* FindById(const std::string& keyId) const;
};

// False (with `error`) when the project line or every key is missing, or a
// block is not a P-256 public key.
bool ParseSigningKeys(std::string_view text, SigningKeys& keys, std::string& error);
std::string WriteSigningKeys(const SigningKeys& keys);

// A project identity fits on one line and in a registry key name.
bool IsValidProjectId(const std::string& projectId);

}  // namespace nb
