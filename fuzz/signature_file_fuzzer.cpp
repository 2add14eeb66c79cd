// The texts a signed release brings from outside: the ".nb1.sig" signature
// file and the data file's keys entry (with its PEM blocks), each run
// through the checks as far as a parse lets them go.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/signing/signature_checks.h"
#include "core/signing/signing_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    nb::SigningKeys keys;
    std::string error;
    nb::ParseSigningKeys(text, keys, error);
    nb::P256PrivateKey privateKey;
    nb::DecodePrivateKeyPem(text, privateKey);

    keys.projectId = "fuzz";
    keys.keys.resize(1);
    const std::vector<std::uint8_t> signature(data, data + size);
    const std::vector<std::uint8_t> serverFile;
    nb::SignatureCheckInput input;
    input.keys = &keys;
    input.signatureBytes = &signature;
    input.serverFile = &serverFile;
    input.highestSerial = 5;
    input.verify = [](const nb::P256PublicKey&, const std::string&, const std::vector<std::uint8_t>&,
                      const nb::P256Signature&) { return true; };
    nb::CheckServerFileSignature(input);
    return 0;
}
