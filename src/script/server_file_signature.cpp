/*
 * Decides from the session's key state how a server file is read. Without keys the file is loaded
 * directly, and any earlier signed payload list is dropped. With keys that could not be read, the
 * file is refused. Otherwise the signature is fetched through the caller's function and checked
 * with the current time, the project's stored highest serial and P-256 verification. Only a file
 * that passes is loaded.
 */
#include "script/server_file_signature.h"

#include <ctime>

#include "core/log/log_line.h"
#include "core/serverfile/server_file_errors.h"
#include "core/serverfile/server_file_load.h"
#include "core/signing/signature_checks.h"
#include "session/session.h"
#include "sys/ecdsa_verify.h"
#include "sys/signed_serial_store.h"

namespace nb {

std::int32_t ReadServerFileChecked(Session& session, const std::vector<std::uint8_t>& serverFile,
                                   const std::string& key, const SignatureFetch& fetchSignature) {
    const CSigningKeys& keys = session.signingKeys;
    const EDataFileKeys state = session.signingKeysState;
    if (state == EDataFileKeys::kNone) {
        session.signedServerFile.reset();
        return LoadServerFileBytes(serverFile, key, session.serverFile);
    }
    if (state == EDataFileKeys::kBroken) {
        // Keys that cannot be read must not turn the checks off.
        session.log.Write(
            "Server file refused: the data file's signing keys cannot be read (" + session.signingKeysError + ").",
            kLogError, kServerFileRead);
        return kServerFileRead;
    }

    std::vector<std::uint8_t> signature;
    // A missing signature is not refused here: the checks get a null pointer and decide.
    const bool haveSignature = fetchSignature(signature);
    CSignatureCheckInput input;
    input.keys = &keys;
    input.signatureBytes = haveSignature ? &signature : nullptr;
    input.serverFile = &serverFile;
    input.now = static_cast<std::int64_t>(std::time(nullptr));
    input.highestSerial = ReadHighestSerial(keys.projectId);
    input.verify = VerifyP256Signature;
    CSignatureCheckResult verdict = CheckServerFileSignature(input);
    if (!verdict.Passed()) {
        session.log.Write(verdict.logText, kLogError, kServerFileRead);
        return kServerFileRead;
    }
    // The file is loaded only after the checks pass, and the serial is raised only after a
    // successful load, so a file that fails to parse cannot raise it.
    const std::int32_t code = LoadServerFileBytes(serverFile, key, session.serverFile);
    if (code != kServerFileOk) return code;
    // A serial that cannot be stored only logs a warning; the file stays accepted.
    if (!RaiseHighestSerial(keys.projectId, verdict.file.serial)) {
        session.log.Write("The accepted serial cannot be stored; an older server file would not be recognised.",
                        kLogWarning, 0);
    }
    session.log.Write(verdict.logText, kLogNotice, 0);
    // Moved last, after logText from the same verdict has been written.
    session.signedServerFile = std::move(verdict.file);
    return code;
}

}  // namespace nb
