/*
 * Loads the server file into the session's record, either from a folder on disk or by downloading
 * it into memory. The bytes pass through ReadServerFileChecked, which asks for the signature
 * beside the file only when it needs one. FetchServerFile expands session variables in the
 * server's address and credentials and builds the address with ServerFileAddress. On failure it
 * logs the message for record.lastError and, when the transfer failed, the transfer's details. On
 * success it makes the server the working one, applies the current language again and returns the
 * self-update check's answer.
 */
#include "script/server_file_fetch.h"

#include <windows.h>

#include <vector>

#include "core/log/log_line.h"
#include "core/serverfile/server_file_errors.h"
#include "core/serverfile/server_file_load.h"
#include "net/internet_transfer.h"
#include "script/action_frame.h"
#include "script/lua_engine.h"
#include "script/server_file_signature.h"
#include "session/self_update.h"
#include "session/session.h"
#include "sys/file_bytes.h"

namespace nb {

namespace {

std::string TrimRight(std::string text, char c) {
    while (!text.empty() && text.back() == c) text.pop_back();
    return text;
}

bool StartsWithFtpScheme(const std::string& address) {
    static const char kScheme[] = "ftp://";
    if (address.size() < sizeof kScheme - 1) return false;
    for (std::size_t i = 0; i + 1 < sizeof kScheme; ++i) {
        const char c = address[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kScheme[i]) return false;
    }
    return true;
}

TransferResult Download(const CServerFileLocation& server, const std::string& url, ServerFileDownloader& downloader,
                        std::vector<std::uint8_t>& bytes) {
    TransferRequest request = downloader.RequestFor(server, url);
    InternetTransfer transfer;
    TransferResult result;
    // FTP servers use the FTP download. Every other non-folder type goes through DownloadToMemory
    // with transferMode 1.
    if (server.type == kServerFtp) {
        result = transfer.FtpDownloadToMemory(request, bytes);
    } else {
        request.transferMode = 1;
        result = transfer.DownloadToMemory(request, bytes);
    }
    return result;
}

// Always logs the error text of code under the server's name. The transfer's own details follow
// only when the failure came from the transfer, not from reading the bytes.
void LogFailure(Session& session, const std::string& serverName, std::int32_t code, bool transferFailed,
                const TransferResult& transfer) {
    CSetupLog& log = session.log;
    const std::string errorText = GetErrorMessage(session.ScriptEngine().State(), code);
    log.Write(session.LocalizedText("ERR_SERVER_FILE_DOWNLOAD") + " Server ID: " + serverName + " : " + errorText,
              kLogError, code);
    if (!transferFailed) return;
    // The transfer's error code comes first. Its error text is logged only when there is no error
    // code, the HTTP status is not 200 and code is 3614.
    if (transfer.errorCode != 0) {
        log.Write(InternetTransfer::GetErrorText(transfer.errorCode), kLogError, code);
    } else if (transfer.httpStatus != 200 && code == 3614 && !transfer.errorText.empty()) {
        log.Write(transfer.errorText, kLogError, code);
    }
    if (!transfer.responseInfoText.empty()) {
        log.Write("Server Returned Extended Information: " + transfer.responseInfoText, kLogError,
                  static_cast<int>(transfer.responseInfoCode));
    }
}

}  // namespace

std::string ServerFileAddress(std::int32_t type, const std::string& address, const std::string& name) {
    if (type == kServerFolder) return TrimRight(address, '\\') + "\\" + name + ".nb1";
    std::string url = TrimRight(address, '/') + "/" + name + ".nb1";
    if (type == kServerFtp && !StartsWithFtpScheme(url)) url = "ftp://" + url;
    return url;
}

std::int32_t ReadLocalServerFile(Session& session, const std::string& path, const std::string& key) {
    std::vector<std::uint8_t> bytes;
    // A failed read is told apart by the path. An existing file that is not a directory gives
    // kServerFileOpenLocal; anything else gives kServerFileNotFound.
    const int fileCode = ReadFileBytes(path, bytes);
    if (fileCode != kFileCodeOk) {
        const DWORD attributes = ::GetFileAttributesA(path.c_str());
        const bool exists = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
        return exists ? kServerFileOpenLocal : kServerFileNotFound;
    }
    // The signature of a local file is read from the same path plus kSignatureFileSuffix. A
    // missing one just reports false to the checks.
    return ReadServerFileChecked(session, bytes, key, [&path](std::vector<std::uint8_t>& signature) {
        return ReadFileBytes(path + kSignatureFileSuffix, signature) == kFileCodeOk;
    });
}

void ApplyCurrentLanguageAgain(Session& session) {
    session.SetUpdateLanguage(session.languageManager.CurrentPrimary(), session.languageManager.CurrentSublanguage());
}

bool FetchServerFile(Session& session, const CServerFileLocation& server, const std::string& name,
                     const std::string& key, bool showRestartPrompt, ServerFileDownloader& downloader) {
    CServerFileData& record = session.serverFile;
    // The record gets the name and a cleared error before any work, so a failing fetch leaves its
    // own error there.
    record.serverFileName = name;
    record.lastError = 0;

    // Variables are expanded in a copy. The working server stored on success keeps the unexpanded
    // texts.
    CServerFileLocation expanded = server;
    expanded.address = session.sessionVariables.Expand(server.address);
    expanded.userName = session.sessionVariables.Expand(server.userName);
    expanded.password = session.sessionVariables.Expand(server.password);
    const std::string address = ServerFileAddress(expanded.type, expanded.address, name);

    TransferResult transfer;
    bool transferFailed = false;
    if (expanded.type == kServerFolder) {
        record.lastError = ReadLocalServerFile(session, address, key);
    } else {
        // Names the server and item to the presenter before the transfer, so its reports show
        // them.
        downloader.presenter.OnSource(expanded.serverName, name + ".nb1");
        std::vector<std::uint8_t> bytes;
        transfer = Download(expanded, address, downloader, bytes);
        record.lastError = ServerFileErrorOfTransfer(transfer.code);
        // transferFailed marks a failure of the transfer itself, so LogFailure adds transfer
        // details only then. The folder branch leaves it false and transfer at its default.
        transferFailed = record.lastError != kServerFileOk;
        if (!transferFailed) {
            record.lastError = ReadServerFileChecked(session, bytes, key, [&](std::vector<std::uint8_t>& signature) {
                // The signature travels beside the server file on the same
                // server, so engines without keys never ask for it.
                downloader.presenter.OnSource(downloader.presenter.From(), name + ".nb1" + kSignatureFileSuffix);
                // Uses the same downloader, so the signature's progress goes to the same callback
                // or dialog. Any result other than kTransferOk counts as no signature.
                const TransferResult fetched =
                    Download(expanded, address + kSignatureFileSuffix, downloader, signature);
                return fetched.code == kTransferOk;
            });
        }
    }
    if (record.lastError != kServerFileOk) {
        LogFailure(session, server.serverName, record.lastError, transferFailed, transfer);
        return false;
    }
    // The language is applied only after a successful load, so screens read from the new server
    // file get the current language's texts.
    record.workingServer = server;
    ApplyCurrentLanguageAgain(session);
    // The fetch's result is the self-update check's answer, so a false answer there makes a
    // successful load false.
    return RunSelfUpdateCheck(session, downloader, showRestartPrompt);
}

}  // namespace nb
