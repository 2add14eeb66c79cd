/*
 * Runs the server file signature checks in a fixed order, and turns the first failure into a
 * result that holds its kind and log text. Refused builds each failure. The input's keys and
 * server file pointers and its verify function must be set, because they are used without a null
 * test.
 */
#include "core/signing/signature_checks.h"

namespace nb {

namespace {

// `file` is left empty for failures found before the signature file was parsed.
SignatureCheckResult Refused(ESignatureCheck check, const std::string& why, SignatureFile file = {}) {
    SignatureCheckResult result;
    result.check = check;
    result.logText = "Server file refused: " + why;
    result.file = std::move(file);
    return result;
}

}  // namespace

SignatureCheckResult CheckServerFileSignature(const SignatureCheckInput& input) {
    // A null pointer means no signature file at all. An empty file instead fails as malformed
    // below.
    if (!input.signatureBytes) {
        return Refused(ESignatureCheck::kMissing, "it has no signature file, and this data file requires one.");
    }
    SignatureFile file;
    std::string error;
    const std::string text(input.signatureBytes->begin(), input.signatureBytes->end());
    if (!ParseSignatureFile(text, file, error)) {
        return Refused(ESignatureCheck::kMalformed, "its signature file cannot be read (" + error + ").");
    }
    const P256PublicKey* key = input.keys->FindById(file.keyId);
    if (!key) {
        return Refused(ESignatureCheck::kUnknownKey,
                       "it is signed with key " + file.keyId + ", which this data file does not hold.", file);
    }
    // The header is the exact text that was read, so changing any byte of it or of the server file
    // fails here. The project and expiry are checked only after this.
    if (!input.verify(*key, file.header, *input.serverFile, file.signature)) {
        return Refused(ESignatureCheck::kSignature,
                       "its signature does not verify with key " + file.keyId + " (forged or altered).", file);
    }
    if (file.projectId != input.keys->projectId) {
        return Refused(ESignatureCheck::kProject,
                       "it is signed for project \"" + file.projectId + "\", not \"" + input.keys->projectId + "\".",
                       file);
    }
    // A file whose expiry equals `now` is already refused.
    if (file.expires <= input.now) {
        return Refused(ESignatureCheck::kExpired, "it expired on " + UtcTimeText(file.expires) + ".", file);
    }
    // With no serial accepted before, this check is skipped. An equal serial passes, and only a
    // lower one is refused.
    if (input.highestSerial && file.serial < *input.highestSerial) {
        return Refused(ESignatureCheck::kSerial,
                       "its serial " + std::to_string(file.serial) + " is lower than serial " +
                           std::to_string(*input.highestSerial) + " accepted before (an older file replayed).",
                       file);
    }
    // `check` keeps its default kPassed.
    SignatureCheckResult result;
    result.logText = "Server file signature verified: key " + file.keyId + ", serial " + std::to_string(file.serial) +
                     ", expires " + UtcTimeText(file.expires) + ".";
    result.file = std::move(file);
    return result;
}

}  // namespace nb
