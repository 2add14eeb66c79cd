/*
 * Implements nbpack keygen. It checks for the single -o or --output argument and refuses to touch
 * existing key files. It then generates a P-256 key and writes the private PEM file, then the
 * public one.
 */
#include "keygen_command.h"

#include <filesystem>

#include "ecdsa_signer.h"
#include "file_bytes.h"

namespace nbpack {

namespace fs = std::filesystem;

int RunKeygenCommand(const std::vector<std::string>& args, CommandIo io) {
    // Exactly two arguments are accepted, and "-o" with an empty name is a usage error.
    if (args.size() != 2 || (args[0] != "-o" && args[0] != "--output") || args[1].empty()) {
        io.err << "nbpack keygen: needs -o <name> (see nbpack --help)\n";
        return kExitUsage;
    }
    // For -o keys/release, the files are keys/release.key.pem and keys/release.pub.pem.
    const std::string privatePath = args[1] + ".key.pem";
    const std::string publicPath = args[1] + ".pub.pem";
    // A private key that signed releases must never be lost to a slip of
    // the command line: engines in the field trust only it.
    std::error_code error;
    if (fs::exists(privatePath, error) || fs::exists(publicPath, error)) {
        io.err << "nbpack keygen: " << privatePath << " or " << publicPath
               << " exists already; nothing written (move the old keys away first)\n";
        return kExitProblems;
    }
    nb::P256PrivateKey key;
    std::string why;
    if (!GenerateP256Key(key, why)) {
        io.err << "nbpack keygen: " << why << "\n";
        return kExitProblems;
    }
    // A name with a folder part gets that folder created; an error here shows up as the write
    // below failing.
    if (fs::path(privatePath).has_parent_path()) fs::create_directories(fs::path(privatePath).parent_path(), error);
    if (!WriteFileText(privatePath, nb::EncodePrivateKeyPem(key))) {
        io.err << privatePath << ": cannot write the file\n";
        return kExitProblems;
    }
    // Restricts the private key to owner read and write (0600 on POSIX systems); a failure here is
    // not reported.
    fs::permissions(privatePath, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, error);
    if (!WriteFileText(publicPath, nb::EncodePublicKeyPem(key.publicKey))) {
        io.err << publicPath << ": cannot write the file\n";
        return kExitProblems;
    }
    io.out << "Wrote " << privatePath << " (private: keep it secret, sign with it) and " << publicPath
           << " (public: nbpack build --public-key), key id " << nb::P256KeyId(key.publicKey) << "\n";
    return kExitOk;
}

}  // namespace nbpack
