/*
 * Turns the signing options of `nbpack build` into the keys the data file stores.
 * TakeBuildSigningOptions runs first and pulls --public-key and --project-id out of the arguments,
 * so the input and output parsing sees only the rest. CollectSigningKeys then reads the named key
 * files, or else the project folder's key file.
 */
#include "build_signing_keys.h"

#include <filesystem>

#include "file_bytes.h"

namespace nbpack {

namespace fs = std::filesystem;

bool TakeBuildSigningOptions(std::vector<std::string>& args, BuildSigningOptions& options, CommandIo io) {
    std::vector<std::string> rest;
    // Options may come anywhere, and other arguments keep their order: {"game", "--public-key",
    // "a.pem", "-o", "g.dat"} leaves {"game", "-o", "g.dat"} and one key file.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool isKey = args[i] == "--public-key";
        if (!isKey && args[i] != "--project-id") {
            rest.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size()) {
            io.err << "nbpack build: " << args[i] << " needs a value (see nbpack --help)\n";
            return false;
        }
        // The value is taken as it stands, even when it starts with a dash; each --public-key adds
        // a file, and a repeated --project-id keeps the last.
        if (isKey) {
            options.publicKeyFiles.push_back(args[++i]);
        } else {
            options.projectId = args[++i];
        }
    }
    // Reached only when every option had its value, so a failure leaves `args` as it was.
    args = rest;
    return true;
}

bool CollectSigningKeys(const std::string& projectFolder, const BuildSigningOptions& options,
                        nb::SigningKeys& keys, CommandIo io) {
    keys = nb::SigningKeys{};
    if (options.publicKeyFiles.empty()) {
        if (!options.projectId.empty()) {
            io.err << "nbpack build: --project-id is for signing and needs --public-key\n";
            return false;
        }
        const fs::path setting = fs::path(projectFolder) / kPublicKeysFileName;
        std::error_code error;
        // An error while checking counts as no file, and the project then signs nothing.
        if (!fs::exists(setting, error)) return true;
        std::string text;
        std::string why;
        if (!ReadFileText(setting, text) || !nb::ParseSigningKeys(text, keys, why)) {
            io.err << setting.string() << ": " << (why.empty() ? "cannot read the file" : why) << "\n";
            return false;
        }
        return true;
    }
    if (!nb::IsValidProjectId(options.projectId)) {
        io.err << "nbpack build: --public-key needs --project-id with a name for this project that no other "
                  "project of yours uses (one line, no backslash)\n";
        return false;
    }
    // With --public-key the project folder's key file is not read; the given files replace it in
    // order, and the first one that cannot be read or decoded stops the build.
    keys.projectId = options.projectId;
    for (const std::string& path : options.publicKeyFiles) {
        std::string text;
        nb::P256PublicKey key{};
        if (!ReadFileText(path, text) || !nb::DecodePublicKeyPem(text, key)) {
            io.err << path << ": not an ECDSA P-256 public key (make one with nbpack keygen)\n";
            return false;
        }
        keys.keys.push_back(key);
    }
    return true;
}

}  // namespace nbpack
