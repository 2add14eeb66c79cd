/*
 * Implements the public transfer operations. Each builds a Job naming what to do and which context
 * its handles report under, and hands it to Run, which picks the FTP or HTTP path by that context.
 * While Run is active, request_ points at the caller's request and result_ collects codes, errors
 * and source details. The helpers here read and write those two members, so one object runs one
 * operation at a time.
 */
#include "net/internet_transfer.h"

#include "core/progress/progress_observer.h"
#include "net/transfer_job.h"
#include "sys/handle.h"

namespace nb {

TransferResult InternetTransfer::DownloadToFile(const TransferRequest& request, const std::string& destination) {
    Job job{Job::kToFile, kContextFileOrForm};
    job.transferMode = request.transferMode;
    job.secure = request.secure;
    job.destination = destination;
    return Run(request, job);
}

TransferResult InternetTransfer::DownloadToMemory(const TransferRequest& request,
                                                  std::vector<unsigned char>& buffer) {
    Job job{Job::kToMemory, kContextMemory};
    job.transferMode = request.transferMode;
    job.secure = request.secure;
    job.buffer = &buffer;
    return Run(request, job);
}

TransferResult InternetTransfer::SubmitForm(const TransferRequest& request, const std::string& values,
                                            bool useGet) {
    return SubmitForm(request, ParseFormValues(values), useGet);
}

TransferResult InternetTransfer::SubmitForm(const TransferRequest& request,
                                            const std::vector<std::pair<std::string, std::string>>& values,
                                            bool useGet) {
    Job job{Job::kSubmit, kContextFileOrForm};
    job.secure = request.secure;
    job.values = values;
    job.useGet = useGet;
    return Run(request, job);
}

TransferResult InternetTransfer::GetHttpFileSize(const TransferRequest& request) {
    Job job{Job::kSize, kContextRequest};
    job.transferMode = request.transferMode;
    job.secure = request.secure;
    return Run(request, job);
}

TransferResult InternetTransfer::TestConnection(const TransferRequest& request) {
    // With the Job defaults, no transferMode or secure is copied, so the test runs plain HTTP in
    // binary mode.
    return Run(request, Job{Job::kTest, kContextRequest});
}

TransferResult InternetTransfer::FtpDownloadToFile(const TransferRequest& request, const std::string& destination) {
    Job job{Job::kToFile, kContextFtpFile};
    job.destination = destination;
    return Run(request, job);
}

TransferResult InternetTransfer::FtpDownloadToMemory(const TransferRequest& request,
                                                     std::vector<unsigned char>& buffer) {
    Job job{Job::kToMemory, kContextFtpMemory};
    job.buffer = &buffer;
    return Run(request, job);
}

TransferResult InternetTransfer::GetFtpFileSize(const TransferRequest& request) {
    return Run(request, Job{Job::kSize, kContextFtpFile});
}

TransferResult InternetTransfer::Run(const TransferRequest& request, const Job& job) {
    request_ = &request;
    result_ = TransferResult();
    const bool ftp = job.context == kContextFtpFile || job.context == kContextFtpMemory;
    result_.code = ftp ? RunFtp(job) : RunHttp(job);
    // Cancelled is asked after the run, so a cancel given in a final report whose answer was not
    // taken still shows in the result.
    result_.cancelled = Cancelled();
    request_ = nullptr;
    // request_ is cleared so helpers never reach a request gone out of scope; result_ is moved out
    // and reset by the next Run.
    return std::move(result_);
}

ConnectionState InternetTransfer::GetConnectionState() {
    ConnectionState state;
    DWORD flags = 0;
    // When the call fails, the default-constructed state is returned unchanged.
    if (!::InternetGetConnectedState(&flags, 0)) return state;
    state.connected = true;
    state.modem = flags & 1;
    state.lan = flags & 2;
    state.proxy = flags & 4;
    state.rasInstalled = flags & 0x10;
    state.offline = flags & 0x20;
    state.configured = flags & 0x40;
    return state;
}

void InternetTransfer::SetSource(const std::string& url, const std::string& serverName,
                                 const std::string& remoteFileName, bool isFtp) {
    result_.url = url;
    result_.serverName = serverName;
    result_.remoteFileName = remoteFileName;
    result_.isFtp = isFtp;
    // The observer learns the server and file before this attempt's progress reports.
    if (request_->progress) request_->progress->OnSource(serverName, remoteFileName);
}

int InternetTransfer::Report(uint64_t totalBytes, uint64_t doneBytes, double rate, int secondsLeft,
                             const std::string& timeLeftText, const std::string& statusMessageId) {
    // Without an observer every report answers 1, so the transfer goes on; otherwise the
    // observer's bool becomes 1 or 0.
    if (!request_->progress) return 1;
    ProgressReport report;
    report.total = totalBytes;
    report.done = doneBytes;
    report.rate = rate;
    report.secondsLeft = secondsLeft;
    report.timeLeftText = timeLeftText;
    report.statusMessageId = statusMessageId;
    return request_->progress->OnProgress(report) ? 1 : 0;
}

bool InternetTransfer::Cancelled() const {
    return result_.cancelled || (request_->progress && request_->progress->Cancelled());
}

bool InternetTransfer::ContinueAfterStatus(const char* messageId) {
    // A status report carries no byte counts, only the message id; the transfer stops when the
    // answer is 0 or a cancel is recorded.
    return Report(0, 0, 0.0, 0, std::string(), messageId) != 0 && !Cancelled();
}

void InternetTransfer::ResetAttemptState() {
    // Each route attempt starts from these defaults, so an error from an earlier attempt does not
    // survive into a later, successful one.
    result_.errorCode = 0;
    result_.httpStatus = 200;
    result_.responseInfoText.clear();
    result_.responseInfoCode = 0;
    result_.errorText.clear();
    result_.createdFtpDirectories.clear();
}

void InternetTransfer::RecordInternetError(uint32_t error) {
    result_.errorCode = error;
    result_.responseInfoText.clear();
    // Only an extended error carries server text; for others responseInfoText stays cleared.
    if (error != ERROR_INTERNET_EXTENDED_ERROR) return;
    char text[1024] = {};
    DWORD length = sizeof text;
    DWORD code = 0;
    if (::InternetGetLastResponseInfoA(&code, text, &length)) {
        result_.responseInfoCode = code;
        // The clamp keeps the copy inside the buffer, at most 1023 characters.
        result_.responseInfoText.assign(text, length < sizeof text ? length : sizeof text - 1);
    }
}

std::string InternetTransfer::GetErrorText(uint32_t errorNumber) {
    DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    unique_hmodule wininet;
    // Numbers in this range are looked up in wininet.dll's message table, loaded as data only;
    // when it cannot be loaded, only the system table is searched.
    if (errorNumber >= 12000 && errorNumber <= 12171) {
        wininet.reset(::LoadLibraryExA("wininet.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE));
        if (wininet) flags |= FORMAT_MESSAGE_FROM_HMODULE;
    }
    char* text = nullptr;
    const DWORD length = ::FormatMessageA(flags, wininet.get(), errorNumber, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                          reinterpret_cast<char*>(&text), 0, nullptr);
    unique_hlocal owner(text);
    // Unlike SystemErrorMessage, the text keeps its line ends, and a failure yields an empty
    // string.
    return length && text ? std::string(text, length) : std::string();
}

}  // namespace nb
