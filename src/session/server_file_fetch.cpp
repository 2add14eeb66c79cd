/*
 * Brings a server file into the session. FetchServerFile expands the server's session variables,
 * then either reads a folder file from disk or downloads it over HTTP(S) or FTP. Either way the
 * bytes go through ReadServerFileChecked, which runs the signature checks when the data file holds
 * keys and then loads the record. The project's server file record is shared state: every fetch
 * sets its name and last error, but only a successful load changes its contents. Only a successful
 * fetch sets the working server, applies the language again and runs the self-update check, in
 * that order. LoadServerFile reads and applies the language but skips the other two steps.
 */
#include "session/server_file_fetch.h"

#include <windows.h>

#include <ctime>
#include <vector>

#include "core/log/log_line.h"
#include "core/project/error_codes.h"
#include "core/serverfile/server_file_errors.h"
#include "core/serverfile/server_file_load.h"
#include "core/signing/signature_checks.h"
#include "core/signing/signature_file.h"
#include "net/internet_transfer.h"
#include "session/loaded_project.h"
#include "session/self_update.h"
#include "session/update_log.h"
#include "sys/ecdsa_verify.h"
#include "sys/file_bytes.h"
#include "sys/signed_serial_store.h"

namespace nb {

namespace {

constexpr char kServerFileSuffix[] = ".nb1";

// Logs the refusal as an error under kServerFileRead and returns that code with the same line as
// its text, so the caller gets the reason as well as the code.
UpdateResult Refused(UpdateLog& log, const std::string& text) {
    log.Write(text, kLogError, kServerFileRead);
    return UpdateResult{kServerFileRead, text};
}

// The code is whatever LoadServerFileBytes reports for these bytes and key; the text stays empty.
UpdateResult Loaded(const std::vector<std::uint8_t>& serverFile, const std::string& key, ServerFileData& record) {
    return UpdateResult{LoadServerFileBytes(serverFile, key, record), std::string()};
}

// The server file is asked for in ASCII mode over HTTP, as it always was;
// its bytes arrive unchanged either way.
TransferResult Download(const UpdateDownloader& transfers, const CServerFileLocation& server, const std::string& url,
                        std::vector<std::uint8_t>& bytes) {
    TransferRequest request = transfers.RequestFor(server, url);
    InternetTransfer transfer;
    // FTP has its own call and keeps the request's mode; only the HTTP path is switched to ASCII.
    if (server.type == kServerFtp) return transfer.FtpDownloadToMemory(request, bytes);
    request.transferMode = kTransferModeAscii;
    return transfer.DownloadToMemory(request, bytes);
}

// The failure line names the server and the language's text for the code;
// a failed transfer adds what the network reported.
std::string LogFailure(const UpdateContext& context, const std::string& serverName, std::int32_t code,
                       bool transferFailed, const TransferResult& transfer) {
    UpdateLog& log = context.log;
    const RuntimeLanguageManager& language = context.project.languageManager;
    const std::string line = language.GetLocalizedString("ERR_SERVER_FILE_DOWNLOAD") + " Server ID: " + serverName +
                             " : " + language.ErrorMessage(code);
    log.Write(line, kLogError, code);
    // A folder read, or a download whose check or load failed, has no network detail to add, so
    // only the main line is logged.
    if (!transferFailed) return line;
    // A network error code takes precedence. The server's own error text is logged only without
    // one, and only for the incorrect-status code on a reply other than 200.
    if (transfer.errorCode != 0) {
        log.Write(InternetTransfer::GetErrorText(transfer.errorCode), kLogError, code);
    } else if (transfer.httpStatus != 200 && code == err::kErrServerFileDownloadIncorrectStatus &&
               !transfer.errorText.empty()) {
        log.Write(transfer.errorText, kLogError, code);
    }
    // Extended information is logged whenever the server sent any, under the server's response
    // code rather than the failure code.
    if (!transfer.responseInfoText.empty()) {
        log.Write("Server Returned Extended Information: " + transfer.responseInfoText, kLogError,
                  static_cast<int>(transfer.responseInfoCode));
    }
    return line;
}

void ReportSource(const UpdateDownloader& transfers, const std::string& from, const std::string& item) {
    // Progress reporting is optional; with no progress sink set, nothing is reported.
    if (transfers.progress) transfers.progress->OnSource(from, item);
}

}  // namespace

UpdateResult ReadServerFileChecked(LoadedProject& project, UpdateLog& log, const std::vector<std::uint8_t>& serverFile,
                                   const std::string& key, const SignatureFetch& fetchSignature) {
    const SigningKeys& keys = project.signingKeys;
    const EDataFileKeys state = project.signingKeysState;
    // Without keys, any signed payload list kept from an earlier file is dropped and the bytes are
    // loaded with no checks.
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
    // The signature is fetched only once keys are known to exist. A missing one is passed as null
    // and left for CheckServerFileSignature to judge.
    const bool haveSignature = fetchSignature(signature);
    SignatureCheckInput input;
    input.keys = &keys;
    input.signatureBytes = haveSignature ? &signature : nullptr;
    input.serverFile = &serverFile;
    input.now = static_cast<std::int64_t>(std::time(nullptr));
    // The highest serial already accepted for this project id comes from the serial store, so the
    // check can compare the file's serial against it.
    input.highestSerial = ReadHighestSerial(keys.projectId);
    input.verify = VerifyP256Signature;
    SignatureCheckResult verdict = CheckServerFileSignature(input);
    // A refusal returns before the load, so the record keeps what it held.
    if (!verdict.Passed()) return Refused(log, verdict.logText);
    const UpdateResult read = Loaded(serverFile, key, project.serverFile);
    // If the load fails after a passing check, the serial is not raised and no signed list is
    // kept.
    if (!read.Ok()) return read;
    // Failing to store the serial only warns; the file stays loaded and accepted.
    if (!RaiseHighestSerial(keys.projectId, verdict.file.serial)) {
        log.Write("The accepted serial cannot be stored; an older server file would not be recognised.", kLogWarning,
                  0);
    }
    log.Write(verdict.logText, kLogNotice, 0);
    // The verdict's file is moved into the project only after the load and the serial step, so the
    // kept payload list matches the file just loaded.
    project.signedServerFile = std::move(verdict.file);
    return read;
}

UpdateResult ReadLocalServerFile(LoadedProject& project, UpdateLog& log, const std::string& path,
                                 const std::string& key) {
    std::vector<std::uint8_t> bytes;
    const int fileCode = ReadFileBytes(path, bytes);
    // A failed read is told apart by the path's attributes. An existing non-folder file gives
    // kServerFileOpenLocal; a missing path or a folder gives kServerFileNotFound.
    if (fileCode != kFileCodeOk) {
        const DWORD attributes = ::GetFileAttributesA(path.c_str());
        const bool exists = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
        return UpdateResult{exists ? kServerFileOpenLocal : kServerFileNotFound, std::string()};
    }
    // The signature is read from the same path with the signature suffix added, and only if the
    // checks ask for it.
    return ReadServerFileChecked(project, log, bytes, key, [&path](std::vector<std::uint8_t>& signature) {
        return ReadFileBytes(path + kSignatureFileSuffix, signature) == kFileCodeOk;
    });
}

std::string ServerFileAddress(std::int32_t type, const std::string& address, const std::string& name) {
    // A throwaway location carrying just the type and address lets UpdateFileAddress apply its
    // per-type rules to "<name>.nb1".
    CServerFileLocation server;
    server.type = type;
    server.address = address;
    return UpdateFileAddress(server, name + kServerFileSuffix);
}

ServerFileFetch FetchServerFile(const UpdateContext& context, const CServerFileLocation& server,
                                const std::string& name, const std::string& key, bool showRestartPrompt) {
    LoadedProject& project = context.project;
    ServerFileData& record = project.serverFile;
    // The name and a cleared last error are written before any transfer, so a failure below leaves
    // the record naming this file with its own code.
    record.serverFileName = name;
    record.lastError = 0;

    // The expanded copy is used for the address and every transfer; the server as given is kept
    // for the failure line and the working server.
    const CServerFileLocation expanded = ExpandedServer(project.sessionVariables, server);
    const std::string address = ServerFileAddress(expanded.type, expanded.address, name);

    ServerFileFetch fetch;
    TransferResult transfer;
    bool transferFailed = false;
    // A folder server is read straight from disk, with no transfer and no progress report.
    if (expanded.type == kServerFolder) {
        fetch.code = ReadLocalServerFile(project, context.log, address, key).code;
    } else {
        ReportSource(context.transfers, expanded.serverName, name + kServerFileSuffix);
        std::vector<std::uint8_t> bytes;
        transfer = Download(context.transfers, expanded, address, bytes);
        fetch.code = ServerFileErrorOfTransfer(transfer.code);
        // Only a transfer failure sets transferFailed; a file that downloads but then fails its
        // check or load is logged without network detail.
        transferFailed = fetch.code != kServerFileOk;
        if (!transferFailed) {
            const SignatureFetch fetchSignature = [&](std::vector<std::uint8_t>& signature) {
                // The signature travels beside the server file on the same
                // server, so engines without keys never ask for it. The
                // reports keep the host the server file's transfer named.
                ReportSource(context.transfers, transfer.serverName,
                             name + kServerFileSuffix + kSignatureFileSuffix);
                const TransferResult fetched =
                    Download(context.transfers, expanded, address + kSignatureFileSuffix, signature);
                return fetched.code == kTransferOk;
            };
            // The read's code replaces the transfer's. The signature lambda refers to transfer,
            // address and expanded by reference and runs only inside this call.
            fetch.code = ReadServerFileChecked(project, context.log, bytes, key, fetchSignature).code;
        }
    }
    record.lastError = fetch.code;
    if (!fetch.Ok()) {
        // The failure line names the server as given, not its expanded form.
        fetch.logText = LogFailure(context, server.serverName, fetch.code, transferFailed, transfer);
        return fetch;
    }
    // The working server is stored as given, with any session-variable names still unexpanded.
    record.workingServer = server;
    // The language is applied again before the self-update runs. The check's abort flag is the
    // only part of its result the fetch keeps.
    context.applyLanguage();
    fetch.aborted = RunSelfUpdateCheck(context, showRestartPrompt).aborted;
    return fetch;
}

// The same local read as a folder fetch, but without setting the working server or running the
// self-update. The language is applied again only when the read succeeds.
UpdateResult LoadServerFile(const UpdateContext& context, const std::string& path, const std::string& key) {
    ServerFileData& record = context.project.serverFile;
    const UpdateResult read = ReadLocalServerFile(context.project, context.log, path, key);
    record.lastError = read.code;
    if (read.Ok()) context.applyLanguage();
    return read;
}

}  // namespace nb
