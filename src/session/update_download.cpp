/*
 * Fetches the engine and data file updates, checks each one, and renames it over its target. Each
 * download attaches an UpdateEngineInfo to the downloader so progress reports can name it. It then
 * reports a status step, which may cancel, and transfers through TransferUpdateFile. Next it
 * checks the signed payload when the request carries a signature, then the file's own contents,
 * and only after that replaces the target. DownloadLog writes every error and keeps the first as
 * the result's text. Test builds can stop the process at the named update steps between checking
 * and renaming.
 */
#include "session/update_download.h"

#include <windows.h>

#include "core/log/log_line.h"
#include "core/text/strings.h"
#include "net/internet_transfer.h"
#include "net/transfer_sink.h"
#include "session/update_steps.h"
#include "session/update_verification.h"
#include "sys/file_system.h"

namespace nb {

namespace {

// Bounds the numbered folder names tried to _0 through _9999.
const int kMaxCounter = 10000;

// Attaches the update to the downloader's progress reports while it lives.
class AttachedUpdate {
public:
    AttachedUpdate(UpdateDownloader& downloader, int type, std::string address, std::string version)
        : downloader_(downloader) {
        info_.updateType = type;
        info_.updateFile = std::move(address);
        info_.updateVersion = std::move(version);
        // The downloader points at this object's own info, and the destructor clears that pointer,
        // so the downloader never keeps it past this scope.
        downloader_.updateInfo = &info_;
    }
    ~AttachedUpdate() { downloader_.updateInfo = nullptr; }
    AttachedUpdate(const AttachedUpdate&) = delete;
    AttachedUpdate& operator=(const AttachedUpdate&) = delete;

private:
    UpdateDownloader& downloader_;
    UpdateEngineInfo info_;
};

// The download's log lines; the first error among them is the result's text.
class DownloadLog {
public:
    explicit DownloadLog(UpdateLog& log) : log_(log) {}

    void Error(const std::string& text, int code) {
        log_.Write(text, kLogError, code);
        Keep(text);
    }
    // Only the first non-empty text is kept; later errors reach the log alone, and an empty
    // refusal leaves the kept text unset.
    void Keep(const std::string& text) {
        if (first_.empty()) first_ = text;
    }
    void Rejected(const std::string& address) {
        Error(Format("The downloaded update does not match the server file: '%s'", address.c_str()), 0);
    }
    // Logs the address line under the transfer's code, then the transport's own error text under
    // its error code when it has one.
    void TransferFailed(const char* what, const std::string& address, const TransferResult& result) {
        Error(Format("The %s could not be downloaded: '%s'", what, address.c_str()), result.code);
        if (!result.errorText.empty()) Error(result.errorText, static_cast<int>(result.errorCode));
    }
    // Logs the caller's message and then the system's text for the same error code, so two lines
    // carry one failure.
    void SystemFailed(const std::string& message, unsigned long error) {
        Error(message, static_cast<int>(error));
        Error(SystemErrorMessage(error), static_cast<int>(error));
    }
    // Defers to the free function of the same name; a refusal it hands back becomes the result's
    // text only if no error came first.
    bool MatchesSignedPayload(const SignatureFile& signedRelease, const std::string& payloadName,
                              const std::string& path) {
        std::string refusal;
        const bool matches = nb::MatchesSignedPayload(log_, signedRelease, payloadName, path, &refusal);
        Keep(refusal);
        return matches;
    }

    // A download in place carries no text, even when errors were logged along the way.
    UpdateDownloadResult Result(bool inPlace) const {
        return UpdateDownloadResult{inPlace, inPlace ? std::string() : first_};
    }

private:
    UpdateLog& log_;
    std::string first_;
};

// Renames the checked file over the target; the target is never half written.
// Logs why when it cannot.
bool ReplaceWith(DownloadLog& log, const std::string& checked, const std::string& target) {
    // A copy from a folder server keeps a read-only attribute, which would
    // stop the next update from replacing the file.
    SetNormalAttributes(checked);
    // MOVEFILE_REPLACE_EXISTING lets the rename go over an existing target in one step.
    if (::MoveFileExA(checked.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    const DWORD error = ::GetLastError();
    log.SystemFailed(Format("The update could not replace '%s'", target.c_str()), error);
    return false;
}

// Tries numbered names in turn: with _0 and _1 already there, the third attempt creates and
// returns _2. Any other creation failure gives "" at once, as does running through every number.
std::string CreateDataDownloadFolder(const std::string& sessionFolder) {
    for (int counter = 0; counter < kMaxCounter; ++counter) {
        const std::string path = Format("%s\\%s_%d", sessionFolder.c_str(), kDataDownloadFolderStem, counter);
        switch (CreateNewFolder(path)) {
            case NewFolderResult::Created: return path;
            case NewFolderResult::AlreadyExists: continue;
            case NewFolderResult::Failed: return std::string();
        }
    }
    return std::string();
}

}  // namespace

TransferResult TransferUpdateFile(const CServerFileLocation& server, const std::string& address,
                                  const std::string& destination, UpdateDownloader& downloader) {
    TransferResult result;
    // Only the two HTTP types, FTP and folders are handled; any other type fails with
    // kTransferSession without touching the destination.
    switch (server.type) {
        case kServerHttp:
        case kServerHttps:
        case kServerFtp: {
            const TransferRequest request = downloader.RequestFor(server, address);
            InternetTransfer transfer;
            // FTP has its own download call; HTTP and HTTPS share one, with the request's secure
            // flag telling them apart.
            result = server.type == kServerFtp ? transfer.FtpDownloadToFile(request, destination)
                                               : transfer.DownloadToFile(request, destination);
            // A cancel came from the observer, which stays cancelled: the data
            // file is not fetched after a cancelled engine download.
            return result;
        }
        case kServerFolder:
            // FALSE lets the copy overwrite an existing destination; a failure becomes
            // kTransferRead with the system's error code and text.
            if (!::CopyFileA(address.c_str(), destination.c_str(), FALSE)) {
                result.code = kTransferRead;
                result.errorCode = ::GetLastError();
                result.errorText = SystemErrorMessage(result.errorCode);
            }
            return result;
        default:
            result.code = kTransferSession;
            return result;
    }
}

UpdateDownloadResult DownloadEngineUpdate(UpdateLog& setupLog, const SelfUpdateRequest& request,
                                          const CServerFileLocation& server, const std::string& target,
                                          UpdateDownloader& downloader) {
    DownloadLog log(setupLog);
    const std::string address = UpdateFileAddress(server, request.serverFileName + ".nb3");
    AttachedUpdate attached(downloader, 0, address, request.currentEngineVersion);
    // A cancelled or refused status report returns without logging anything, so the result's text
    // stays empty.
    if (!downloader.ReportStatus("MSG_UPDATE_CLIENT_ENGINE")) return log.Result(false);

    const std::string download = target + kUpdateDownloadSuffix;
    // A file left under the download name earlier is deleted first, so the transfer never starts
    // on top of old content.
    DeleteFileForced(download);
    const TransferResult transfer = TransferUpdateFile(server, address, download, downloader);
    if (transfer.code != kTransferOk) {
        log.TransferFailed("engine update", address, transfer);
        DeleteFileForced(download);
        return log.Result(false);
    }
    // The signature check runs before the content check, and only when the request carries a
    // signed release.
    if (request.signedRelease &&
        !log.MatchesSignedPayload(*request.signedRelease, request.serverFileName + ".nb3", download)) {
        DeleteFileForced(download);
        return log.Result(false);
    }
    // A file that fails any check is deleted before returning, so the target is never touched by
    // it.
    if (!IsExpectedEngine(download, request.currentEngineVersion, request.buildSignature)) {
        log.Rejected(address);
        DeleteFileForced(download);
        return log.Result(false);
    }
    // From here the checked file lies beside the target, and the target itself is still the old
    // engine until the rename.
    ReachUpdateStep(kStepEngineDownloadChecked);
    if (!ReplaceWith(log, download, target)) {
        DeleteFileForced(download);
        return log.Result(false);
    }
    return log.Result(true);
}

UpdateDownloadResult DownloadDataUpdate(UpdateLog& setupLog, const SelfUpdateRequest& request,
                                        const CServerFileLocation& server, const std::string& target,
                                        const std::string& sessionFolder, UpdateDownloader& downloader) {
    DownloadLog log(setupLog);
    const std::string folder = CreateDataDownloadFolder(sessionFolder);
    // Without a fresh folder nothing is downloaded and nothing is logged, so the result carries no
    // text.
    if (folder.empty()) return log.Result(false);
    const std::string address = UpdateFileAddress(server, request.serverFileName + ".nb2");
    bool updated = false;
    {
        // This inner scope ends the attachment to the progress reports before the folder is
        // removed.
        AttachedUpdate attached(downloader, 1, address, std::string());
        if (downloader.ReportStatus("MSG_UPDATE_CLIENT_DATA")) {
            const std::string download = folder + "\\" + request.serverFileName + ".nb2";
            const TransferResult transfer = TransferUpdateFile(server, address, download, downloader);
            if (transfer.code != kTransferOk) {
                log.TransferFailed("data file update", address, transfer);
            } else if (request.signedRelease &&
                       !log.MatchesSignedPayload(*request.signedRelease, request.serverFileName + ".nb2", download)) {
                // Refused and logged: the data file stays as it is.
            } else if (!IsExpectedDataFile(download, request.dataInventory)) {
                // The download passed the signature check, if any, but not the inventory check.
                log.Rejected(address);
            } else {
                // The session folder may lie on another drive: copy beside
                // the target first, so the replacement itself is a rename.
                const std::string staging = target + kUpdateDownloadSuffix;
                if (::CopyFileA(download.c_str(), staging.c_str(), FALSE)) {
                    ReachUpdateStep(kStepDataFileStaged);
                    updated = ReplaceWith(log, staging, target);
                } else {
                    const DWORD error = ::GetLastError();
                    log.SystemFailed(Format("The data file update could not be copied beside '%s'", target.c_str()),
                                     error);
                }
                // A failed copy or rename deletes the staging file, leaving the data file in use
                // as it was.
                if (!updated) DeleteFileForced(staging);
            }
            // A folder server's copy can keep a read-only attribute, so it is cleared before the
            // download is deleted, whatever the outcome.
            SetNormalAttributes(download);
            DeleteFileForced(download);
        }
    }
    // The numbered folder is removed even when the download failed or was cancelled.
    DeleteFolderTree(folder);
    return log.Result(updated);
}

}  // namespace nb
