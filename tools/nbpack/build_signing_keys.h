#pragma once
// The public keys `nbpack build` stores in the data file: those given with
// --public-key (several for a key rotation) under --project-id, or else the
// project setting, the file public-keys.pem in the project folder (the
// form the data file's entry has: a "Project:" line and the keys), which
// `nbpack dump` writes back.
#include <string>
#include <vector>

#include "command_io.h"
#include "core/signing/signing_keys.h"

namespace nbpack {

inline constexpr const char* kPublicKeysFileName = "public-keys.pem";

struct BuildSigningOptions {
    std::vector<std::string> publicKeyFiles;
    std::string projectId;
};

// Removes the signing options from `args`; false (with a message) when one
// lacks its value.
bool TakeBuildSigningOptions(std::vector<std::string>& args, BuildSigningOptions& options, CommandIo io);

// The keys to store; `keys` stays empty when the project signs nothing.
// False (with a message) for an unreadable or wrong key file or identity.
bool CollectSigningKeys(const std::string& projectFolder, const BuildSigningOptions& options,
                        nb::SigningKeys& keys, CommandIo io);

}  // namespace nbpack
