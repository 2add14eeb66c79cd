/*
 * Reads server file bytes into the project's record, checking them first against the data file's
 * signing keys when it holds any. ReadLocalServerFile reads the file from disk and hands it to
 * ReadServerFileChecked, with a way to read the signature file beside it. ReadServerFileChecked
 * loads the record only after the check passes, then raises the stored highest serial and keeps
 * the signed payload list.
 */
#include "session/server_file_read.h"

#include <windows.h>

#include <ctime>

#include "core/log/log_line.h"
#include "core/serverfile/server_file_errors.h"
#include "core/serverfile/server_file_load.h"
#include "core/signing/signature_checks.h"
#include "session/setup_data.h"
#include "sys/ecdsa_verify.h"
#include "sys/file_bytes.h"
#include "sys/signed_serial_store.h"

namespace nb {

namespace {

UpdateResult Refused(CSetupLog& log, const std::string& text) {
    log.Write(text, kLogError, kServerFileRead);
    return UpdateResult{kServerFileRead, text};
}

UpdateResult Loaded(const std::vector<std::uint8_t>& serverFile, const std::string& key, CServerFileData& record) {
    return UpdateResult{LoadServerFileBytes(serverFile, key, record), std::string()};
}

}  // namespace

UpdateResult ReadServerFileChecked(LoadedProject& project, CSetupLog& log, const std::vector<std::uint8_t>& serverFile,
                                   const std::string& key, const SignatureFetch& fetchSignature) {
    const CSigningKeys& keys = project.signingKeys;
    const EDataFileKeys state = project.signingKeysState;
    // Without keys, the signed list from any earlier file is cleared and the bytes are loaded
    // unchecked.
    if (state == EDataFileKeys::kNone) {
        project.signedServerFile.reset();
        return Loaded(serverFile, key, project.serverFile);
    }
    if (state == EDataFileKeys::kBroken) {
        // Keys that cannot be read must not turn the checks off.
        return Refused(log, "Server file refused: the data file's signing keys cannot be read (" +
                                project.signingKeysError + ").");
    }

    std::vector<std::uint8_t> signature;
    // A signature that cannot be read is passed as null, for the check to decide on.
    const bool haveSignature = fetchSignature(signature);
    CSignatureCheckInput input;
    input.keys = &keys;
    input.signatureBytes = haveSignature ? &signature : nullptr;
    input.serverFile = &serverFile;
    input.now = static_cast<std::int64_t>(std::time(nullptr));
    input.highestSerial = ReadHighestSerial(keys.projectId);
    input.verify = VerifyP256Signature;
    CSignatureCheckResult verdict = CheckServerFileSignature(input);
    // A refusal returns before the load, so the record keeps what it held.
    if (!verdict.Passed()) return Refused(log, verdict.logText);
    const UpdateResult read = Loaded(serverFile, key, project.serverFile);
    if (!read.Ok()) return read;
    // The serial is raised only after a successful load; failing to store it only warns.
    if (!RaiseHighestSerial(keys.projectId, verdict.file.serial)) {
        log.Write("The accepted serial cannot be stored; an older server file would not be recognised.", kLogWarning,
                  0);
    }
    log.Write(verdict.logText, kLogNotice, 0);
    project.signedServerFile = std::move(verdict.file);
    return read;
}

UpdateResult ReadLocalServerFile(LoadedProject& project, CSetupLog& log, const std::string& path,
                                 const std::string& key) {
    std::vector<std::uint8_t> bytes;
    const int fileCode = ReadFileBytes(path, bytes);
    // On a failed read, an existing non-folder file gives the open error, and a missing path or a
    // folder gives not-found.
    if (fileCode != kFileCodeOk) {
        const DWORD attributes = ::GetFileAttributesA(path.c_str());
        const bool exists = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
        return UpdateResult{exists ? kServerFileOpenLocal : kServerFileNotFound, std::string()};
    }
    return ReadServerFileChecked(project, log, bytes, key, [&path](std::vector<std::uint8_t>& signature) {
        return ReadFileBytes(path + kSignatureFileSuffix, signature) == kFileCodeOk;
    });
}

}  // namespace nb
