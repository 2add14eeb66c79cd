/*
 * Checks, writes and prints the signature file that sits beside a server file. CheckServerSigning
 * runs before anything is written. It reads the --dat file's signing keys, if any, and then
 * requires either that the private key is among those keys and any --project-id agrees with them,
 * or that a valid --project-id is given. WriteServerSignature reads the key again and fills the
 * record: project id, serial, expiry, key id and the payload list. It then signs the header text
 * followed by the server file's bytes and writes "<output>.sig". TakePayloadOptions takes the
 * --payload files out of the arguments beforehand, and PrintServerSignature reads a .sig back for
 * display.
 */
#include "server_signing.h"

#include <chrono>
#include <filesystem>

#include "core/signing/data_file_keys.h"
#include "core/signing/signature_file.h"
#include "core/strings/numbers.h"
#include "ecdsa_signer.h"
#include "file_bytes.h"

namespace nbpack {

namespace fs = std::filesystem;

namespace {

// An unreadable file and text that does not decode as a P-256 PEM key get the same message, so
// callers only have to return false.
bool ReadPrivateKey(const std::string& path, nb::P256PrivateKey& key, CommandIo io) {
    std::string text;
    if (!ReadFileText(path, text) || !nb::DecodePrivateKeyPem(text, key)) {
        io.err << path << ": not an ECDSA P-256 private key (make one with nbpack keygen)\n";
        return false;
    }
    return true;
}

// The whole file is read to record its size and SHA-256. A name already in the list is refused, so
// two --payload files with the same file name stop the signing. So does a --payload file named
// like the "<stem>.nb2" or "<stem>.nb3" entry.
bool AddPayload(const std::string& name, const std::string& path, nb::SignatureFile& file, CommandIo io) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(path, bytes)) {
        io.err << path << ": cannot read the payload\n";
        return false;
    }
    if (file.FindPayload(name)) {
        io.err << path << ": a payload named " << name << " is listed already\n";
        return false;
    }
    file.payloads.push_back({name, bytes.size(), Sha256Of(bytes)});
    return true;
}

}  // namespace

// One pass copies every argument except "--payload X" pairs into rest. For example {"a",
// "--payload", "p.bin", "-o", "x"} leaves args as {"a", "-o", "x"} and appends "p.bin". On failure
// args is not replaced, but payloadPaths keeps any files taken before the bad option.
bool TakePayloadOptions(std::vector<std::string>& args, std::vector<std::string>& payloadPaths, CommandIo io) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--payload") {
            rest.push_back(args[i]);
        } else if (i + 1 < args.size()) {
            // ++i consumes the file so it is not also kept as an argument; whatever follows
            // "--payload" is taken as the file, even another option.
            payloadPaths.push_back(args[++i]);
        } else {
            io.err << "nbpack server: --payload needs a file (see nbpack --help)\n";
            return false;
        }
    }
    args = rest;
    return true;
}

bool CheckServerSigning(const ServerSigningOptions& options, CommandIo io) {
    nb::SigningKeys datKeys;
    std::string why;
    nb::EDataFileKeys datState = nb::EDataFileKeys::kNone;
    // A data file whose keys cannot be read stops the command whether or not --sign was given.
    if (!options.dataFilePath.empty()) {
        datState = nb::ReadDataFileSigningKeys(options.dataFilePath, datKeys, why);
        if (datState == nb::EDataFileKeys::kBroken) {
            io.err << options.dataFilePath << ": " << why << "\n";
            return false;
        }
    }
    // Unsigned output is allowed and only warned about when the data file holds keys. The options
    // that only make sense when signing are refused rather than silently ignored.
    if (options.privateKeyPath.empty()) {
        if (datState == nb::EDataFileKeys::kPresent) {
            io.err << "nbpack server: warning: " << options.dataFilePath
                   << " holds signing keys, so its engines refuse this unsigned server file (add --sign)\n";
        }
        if (!options.payloadPaths.empty() || !options.projectId.empty() || !options.serial.empty() ||
            !options.validDays.empty()) {
            io.err << "nbpack server: --payload, --project-id, --serial and --valid-days need --sign\n";
            return false;
        }
        return true;
    }
    nb::P256PrivateKey key;
    if (!ReadPrivateKey(options.privateKeyPath, key, io)) return false;
    // A data file holding keys decides the rules: the signing key must be one of them by key id,
    // and an explicit --project-id must equal the data file's.
    if (datState == nb::EDataFileKeys::kPresent) {
        if (!datKeys.FindById(nb::P256KeyId(key.publicKey))) {
            io.err << options.privateKeyPath << ": key " << nb::P256KeyId(key.publicKey) << " is not among the keys of "
                   << options.dataFilePath << "; its engines would refuse the server file\n";
            return false;
        }
        if (!options.projectId.empty() && options.projectId != datKeys.projectId) {
            io.err << "nbpack server: --project-id \"" << options.projectId << "\" differs from \""
                   << datKeys.projectId << "\" in " << options.dataFilePath << "\n";
            return false;
        }
    } else if (!nb::IsValidProjectId(options.projectId)) {
        io.err << "nbpack server: --sign needs --project-id (or --dat with a data file that holds the keys)\n";
        return false;
    }
    // number is only scratch for validating the strings; WriteServerSignature parses serial and
    // days again itself.
    std::uint64_t number = 0;
    if (!options.serial.empty() && !nb::ParseDecimalDigits(options.serial, number)) {
        io.err << "nbpack server: --serial needs a whole number\n";
        return false;
    }
    // For example "0" and "36501" fail, while "36500" (about one hundred years) passes.
    if (!options.validDays.empty() && (!nb::ParseDecimalDigits(options.validDays, number) || number == 0 || number > 36500)) {
        io.err << "nbpack server: --valid-days needs a number of days from 1 to 36500\n";
        return false;
    }
    return true;
}

// Expects options that CheckServerSigning has accepted, and re-reads the private key because the
// check keeps nothing.
bool WriteServerSignature(const std::string& outputPath, const std::vector<std::uint8_t>& serverFile,
                          const ServerSigningOptions& options, CommandIo io) {
    nb::P256PrivateKey key;
    if (!ReadPrivateKey(options.privateKeyPath, key, io)) return false;
    nb::SignatureFile file;
    file.projectId = options.projectId;
    // With no --project-id, the project id is taken from the --dat file's signing keys.
    if (file.projectId.empty()) {
        nb::SigningKeys datKeys;
        std::string why;
        nb::ReadDataFileSigningKeys(options.dataFilePath, datKeys, why);
        file.projectId = datKeys.projectId;
    }
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The time of signing grows from release to release by itself; a
    // publisher who signs twice in one second can number releases by hand.
    file.serial = static_cast<std::uint64_t>(now);
    std::uint64_t days = kDefaultValidDays;
    if (!options.serial.empty()) nb::ParseDecimalDigits(options.serial, file.serial);
    if (!options.validDays.empty()) nb::ParseDecimalDigits(options.validDays, days);
    // With the default 30 days, expires is now plus 30 × 86400 = 2,592,000 seconds.
    file.expires = now + static_cast<std::int64_t>(days) * 86400;
    file.keyId = nb::P256KeyId(key.publicKey);
    // The fixed payload names follow the output's stem: "out/game.nb1" gives "game.nb2" for the
    // data file and "game.nb3" for the engine.
    const std::string stem = fs::path(outputPath).stem().string();
    if (!options.dataFilePath.empty() && !AddPayload(stem + ".nb2", options.dataFilePath, file, io)) return false;
    if (!options.enginePath.empty() && !AddPayload(stem + ".nb3", options.enginePath, file, io)) return false;
    for (const std::string& path : options.payloadPaths) {
        if (!AddPayload(fs::path(path).filename().string(), path, file, io)) return false;
    }
    // The header is made only after every field and payload is filled. The signed message is that
    // header text followed by the server file's bytes, so changing either needs a new signature.
    const std::string header = nb::WriteSignatureHeader(file);
    std::vector<std::uint8_t> message(header.begin(), header.end());
    message.insert(message.end(), serverFile.begin(), serverFile.end());
    std::string why;
    if (!SignP256(key, message, file.signature, why)) {
        io.err << options.privateKeyPath << ": " << why << "\n";
        return false;
    }
    // The signature file is written only after signing succeeded, so a failed signing leaves no
    // new .sig behind.
    const std::string signaturePath = outputPath + nb::kSignatureFileSuffix;
    if (!WriteFileText(signaturePath, nb::WriteSignatureFile(file))) {
        io.err << signaturePath << ": cannot write the file\n";
        return false;
    }
    io.out << "Signed " << outputPath << " into " << signaturePath << " (project \"" << file.projectId
           << "\", serial " << file.serial << ", expires " << nb::UtcTimeText(file.expires) << ", "
           << file.payloads.size() << " payloads)\n";
    return true;
}

// Never fails. A missing or unreadable .sig is reported as a line of normal output; the error_code
// overload of exists keeps file-system errors from throwing.
void PrintServerSignature(const std::string& serverFilePath, CommandIo io) {
    const std::string path = serverFilePath + nb::kSignatureFileSuffix;
    std::string text;
    std::error_code error;
    if (!fs::exists(path, error)) {
        io.out << "Signature: none (" << path << " does not exist)\n";
        return;
    }
    nb::SignatureFile file;
    std::string why;
    if (!ReadFileText(path, text) || !nb::ParseSignatureFile(text, file, why)) {
        // When no parse message was set, for instance because the file could not be read at all,
        // "cannot open it" is shown instead.
        io.out << "Signature: " << path << " cannot be read (" << (why.empty() ? "cannot open it" : why) << ")\n";
        return;
    }
    io.out << "Signature block (" << path << "):\n"
           << "  Project: " << file.projectId << "\n"
           << "  Serial:  " << file.serial << "\n"
           << "  Expires: " << nb::UtcTimeText(file.expires) << "\n"
           << "  Key:     " << file.keyId << "\n";
    for (const nb::SignedPayload& payload : file.payloads) {
        // Each hash is printed from its 32 bytes, the size of a SHA-256 digest. The signature is
        // printed from 64 bytes, the raw r and s of a P-256 signature.
        io.out << "  Payload: " << payload.name << ", " << payload.size << " bytes, SHA-256 "
               << nb::HexText(payload.sha256.data(), 32) << "\n";
    }
    io.out << "  Signature: " << nb::HexText(file.signature.data(), 64) << "\n";
}

}  // namespace nbpack
