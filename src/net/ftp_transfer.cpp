// FTP operations: one connection, the remote folder (made when missing),
// the listed size and the file's bytes.
#include "core/text/strings.h"
#include "net/internet_session.h"
#include "net/internet_transfer.h"
#include "net/transfer_job.h"
#include "net/transfer_sink.h"
#include "net/url_text.h"

namespace nb {

namespace {

constexpr DWORD kUrlBuffer = 2084;

// Returns an empty string when the query fails. Callers treat that as an unknown directory:
// ChangeFtpDirectory then starts from the root, and GetRemoteFileSize skips the restore.
std::string CurrentFtpDirectory(HINTERNET connection) {
    char buffer[MAX_PATH * 4] = {};
    DWORD length = sizeof buffer;
    return ::FtpGetCurrentDirectoryA(connection, buffer, &length) ? std::string(buffer) : std::string();
}

}  // namespace

// Example: with the directory "/pub/a%5Cb" and the current directory "/pub", the path becomes
// "/pub/a/b", then "/a/b" once the current prefix is removed, then "a/b/". The code tries to
// create "/pub/a" and "/pub/a/b", then changes to "/pub/a/b/".
void InternetTransfer::ChangeFtpDirectory(void* connection, const std::string& directory) {
    // Encoded and literal backslashes both become "/", so the path splits on a single separator.
    std::string path = ReplaceAll(ReplaceAll(directory, "%5C", "/"), "%5c", "/");
    path = ReplaceAll(path, "\\", "/");
    std::string current = ReplaceAll(CurrentFtpDirectory(connection), "\\", "/");
    // Only the part of the path below the current directory is created; the comparison is a plain
    // text prefix test.
    if (current.empty())
        current = "/";
    else if (path.compare(0, current.size(), current) == 0)
        path.erase(0, current.size());
    // An empty remainder means the target is already the current directory, so nothing is created
    // and the directory is not changed.
    if (path.empty()) return;
    while (!current.empty() && current.back() == '/') current.pop_back();
    while (!path.empty() && path.front() == '/') path.erase(0, 1);
    while (!path.empty() && path.back() == '/') path.pop_back();
    if (path.empty()) return;
    path += '/';
    // Each slash ends one level, and levels are created from the top down. Creating a level that
    // already exists fails, so only folders this call actually made are recorded in
    // createdFtpDirectories.
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = current + "/" + path.substr(0, slash);
        if (::FtpCreateDirectoryA(connection, folder.c_str())) result_.createdFtpDirectories.push_back(folder);
    }
    ::FtpSetCurrentDirectoryA(connection, (current + "/" + path).c_str());
}

// The size is read from the directory listing, with the high and low 32-bit halves combined. The
// result is -1 when the file is not listed. The connection is moved back to its earlier directory
// afterwards.
int64_t InternetTransfer::GetRemoteFileSize(void* connection, const std::string& directory,
                                            const std::string& fileName) {
    const std::string previous = CurrentFtpDirectory(connection);
    ChangeFtpDirectory(connection, directory);
    int64_t size = -1;
    WIN32_FIND_DATAA found = {};
    unique_hinternet find(::FtpFindFirstFileA(connection, fileName.c_str(), &found, INTERNET_FLAG_RELOAD, 0));
    if (find) size = (static_cast<int64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    // The find handle is closed before the next command on this connection, because WinINet allows
    // only one FTP find in progress at a time.
    find.reset();
    if (!previous.empty()) ::FtpSetCurrentDirectoryA(connection, previous.c_str());
    return size;
}

// Fetches the size or the bytes of one FTP file: it canonicalizes the URL, splits the path, opens
// a session and a connection, then records the listed size or streams the file into a file or
// memory sink.
int InternetTransfer::RunFtp(const Job& job) {
    ResetAttemptState();
    std::string normalized = NormalizeUrlScheme(request_->url, kSchemeFtp);
    char canonical[kUrlBuffer] = {};
    DWORD canonicalLength = kUrlBuffer;
    // The canonical form replaces the URL only when canonicalization succeeds.
    if (::InternetCanonicalizeUrlA(normalized.c_str(), canonical, &canonicalLength, ICU_NO_ENCODE | ICU_BROWSER_MODE))
        normalized = canonical;
    char host[kUrlBuffer] = {};
    char path[kUrlBuffer] = {};
    URL_COMPONENTSA parts = {};
    parts.dwStructSize = sizeof parts;
    parts.lpszHostName = host;
    parts.dwHostNameLength = kUrlBuffer;
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = kUrlBuffer;
    ::InternetCrackUrlA(normalized.c_str(), 0, 0, &parts);
    const std::string fullPath = path;
    // Example: "/pub/x/f.zip" gives the directory "/pub/x" and the file "f.zip"; a path without a
    // slash becomes the file name, with an empty directory.
    const size_t slash = fullPath.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string() : fullPath.substr(0, slash);
    const std::string fileName = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
    SetSource(normalized, host, fileName, true);
    if (job.buffer) job.buffer->clear();

    int result = kTransferOk;
    bool aborted = false;
    {
        // This scope closes the connection and the session before the cancellation check, so
        // aborted is copied out first.
        InternetSession session([this](const char* messageId) { return ContinueAfterStatus(messageId); },
                                job.context, request_->proxy, request_->timeout);
        if (!session) {
            result_.errorCode = ::GetLastError();
            result_.errorText = Format("Could not create Internet session: %u", result_.errorCode);
            return kTransferSession;
        }
        unique_hinternet connection(::InternetConnectA(
            session.get(), host, static_cast<INTERNET_PORT>(request_->port),
            request_->user.empty() ? nullptr : request_->user.c_str(),
            request_->password.empty() ? nullptr : request_->password.c_str(), INTERNET_SERVICE_FTP,
            request_->passive ? INTERNET_FLAG_PASSIVE : 0, session.CallbackContext()));
        InternetSession::SetTimeouts(connection.get(), request_->timeout);
        if (!connection) {
            RecordInternetError(::GetLastError());
            result_.errorText = Format("Could not create FTP connection: %u", result_.errorCode);
            result = kTransferConnect;
        } else if (job.kind == Job::kSize) {
            result_.size = GetRemoteFileSize(connection.get(), directory, fileName);
        } else if (!Cancelled() && !session.aborted) {
            // Reading the size changes directory and then restores it, so the directory is entered
            // again here and FtpOpenFile can find the file by its bare name.
            const int64_t listed = GetRemoteFileSize(connection.get(), directory, fileName);
            ChangeFtpDirectory(connection.get(), directory);
            const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                                (request_->asciiMode ? FTP_TRANSFER_TYPE_ASCII : FTP_TRANSFER_TYPE_BINARY);
            unique_hinternet file(
                ::FtpOpenFileA(connection.get(), fileName.c_str(), GENERIC_READ, flags, session.CallbackContext()));
            if (!file) {
                RecordInternetError(::GetLastError());
                result_.errorText = Format("Could not open FTP file: %u", result_.errorCode);
                result = kTransferFtpFileOpen;
            } else {
                // A listing of -1 (not found) or 0 becomes a total of 0.
                const uint64_t total = listed > 0 ? static_cast<uint64_t>(listed) : 0;
                // The listing counts the stored bytes; an ASCII transfer
                // rewrites line ends on the way (LF becomes CR LF), so its
                // length differs from the listed size without anything lost.
                const bool totalIsExact = !request_->asciiMode;
                if (job.kind == Job::kToFile) {
                    // The old file stays until the new one is complete.
                    FileSink sink(job.destination);
                    result = sink.Open(result_.errorCode, result_.errorText);
                    if (result == kTransferOk)
                        result = ReadResponse(file.get(), total, sink, session.aborted, totalIsExact);
                    // The data handle is closed before Commit. Commit runs only after a complete,
                    // uncancelled read; otherwise the previous destination file is left in place.
                    file.reset();
                    if (result == kTransferOk && !session.aborted && !Cancelled())
                        result = sink.Commit(result_.errorCode, result_.errorText);
                } else {
                    MemorySink sink(*job.buffer);
                    result = ReadResponse(file.get(), total, sink, session.aborted, totalIsExact);
                }
            }
        }
        aborted = session.aborted;
    }
    // A run that finished without error but was aborted or cancelled is reported as cancelled.
    if (result == kTransferOk && (aborted || Cancelled())) {
        result = kTransferCancelled;
        result_.errorCode = ERROR_INTERNET_OPERATION_CANCELLED;
    }
    // On any failure the memory buffer is emptied, so callers never see partial data.
    if (result != kTransferOk && job.buffer) job.buffer->clear();
    return result;
}

}  // namespace nb
