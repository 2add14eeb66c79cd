#include "net/internet_transfer.h"

#include "net/transfer_job.h"
#include "sys/handle.h"

namespace nb {

InternetTransfer::InternetTransfer() = default;
InternetTransfer::~InternetTransfer() = default;

int InternetTransfer::OnProgress(uint64_t, uint64_t, double, int, const std::string&, const std::string&) {
    return 1;
}

int InternetTransfer::DownloadToFile(const std::string& url, const std::string& destination,
                                     const std::string& user, const std::string& password,
                                     const std::string& proxyUser, const std::string& proxyPassword,
                                     const std::string& proxy, int port, int timeout, int transferMode,
                                     bool secure) {
    Job job{Job::kToFile, kContextFileOrForm, url, user, password, proxyUser, proxyPassword, proxy, port, timeout,
            transferMode, secure};
    job.destination = destination;
    return RunHttp(job);
}

int InternetTransfer::DownloadToMemory(const std::string& url, std::vector<unsigned char>& buffer,
                                       const std::string& user, const std::string& password,
                                       const std::string& proxyUser, const std::string& proxyPassword,
                                       const std::string& proxy, int port, int timeout, int transferMode,
                                       bool secure) {
    Job job{Job::kToMemory, kContextMemory, url, user, password, proxyUser, proxyPassword, proxy, port, timeout,
            transferMode, secure};
    job.buffer = &buffer;
    return RunHttp(job);
}

int InternetTransfer::SubmitForm(const std::string& url, const std::string& values, const std::string& user,
                                 const std::string& password, const std::string& proxyUser,
                                 const std::string& proxyPassword, const std::string& proxy, int port,
                                 int timeout, bool useGet, bool secure) {
    return SubmitForm(url, ParseFormValues(values), user, password, proxyUser, proxyPassword, proxy, port, timeout,
                      useGet, secure);
}

int InternetTransfer::SubmitForm(const std::string& url,
                                 const std::vector<std::pair<std::string, std::string>>& values,
                                 const std::string& user, const std::string& password,
                                 const std::string& proxyUser, const std::string& proxyPassword,
                                 const std::string& proxy, int port, int timeout, bool useGet, bool secure) {
    Job job{Job::kSubmit, kContextFileOrForm, url, user, password, proxyUser, proxyPassword, proxy, port, timeout,
            0, secure};
    job.values = values;
    job.useGet = useGet;
    return RunHttp(job);
}

int InternetTransfer::GetHttpFileSize(const std::string& url, int64_t& size, const std::string& user,
                                      const std::string& password, const std::string& proxyUser,
                                      const std::string& proxyPassword, const std::string& proxy, int port,
                                      int timeout, int transferMode, bool secure) {
    size = -1;
    Job job{Job::kSize, kContextRequest, url, user, password, proxyUser, proxyPassword, proxy, port, timeout,
            transferMode, secure};
    job.size = &size;
    return RunHttp(job);
}

int InternetTransfer::TestConnection(const std::string& url, const std::string& user, const std::string& password,
                                     const std::string& proxyUser, const std::string& proxyPassword,
                                     const std::string& proxy, int port, int timeout) {
    Job job{Job::kTest, kContextRequest, url, user, password, proxyUser, proxyPassword, proxy, port, timeout, 0,
            false};
    return RunHttp(job) == kTransferOk ? 1 : 0;
}

int InternetTransfer::FtpDownloadToFile(const std::string& url, const std::string& destination,
                                        const std::string& user, const std::string& password, const std::string&,
                                        const std::string&, const std::string& proxy, int port, int timeout,
                                        bool asciiMode, bool passive) {
    Job job{Job::kToFile, kContextFtpFile, url, user, password, "", "", proxy, port, timeout, 0, false};
    job.destination = destination;
    job.asciiMode = asciiMode;
    job.passive = passive;
    return RunFtp(job);
}

int InternetTransfer::FtpDownloadToMemory(const std::string& url, std::vector<unsigned char>& buffer,
                                          const std::string& user, const std::string& password,
                                          const std::string&, const std::string&, const std::string& proxy,
                                          int port, int timeout, bool asciiMode, bool passive) {
    Job job{Job::kToMemory, kContextFtpMemory, url, user, password, "", "", proxy, port, timeout, 0, false};
    job.buffer = &buffer;
    job.asciiMode = asciiMode;
    job.passive = passive;
    return RunFtp(job);
}

int InternetTransfer::GetFtpFileSize(const std::string& url, int64_t& size, const std::string& user,
                                     const std::string& password, const std::string&, const std::string&,
                                     const std::string& proxy, int port, int timeout, bool asciiMode,
                                     bool passive) {
    size = -1;
    Job job{Job::kSize, kContextFtpFile, url, user, password, "", "", proxy, port, timeout, 0, false};
    job.size = &size;
    job.asciiMode = asciiMode;
    job.passive = passive;
    return RunFtp(job);
}

int InternetTransfer::GetConnectionState() {
    connModem = connLan = connProxy = connRasInstalled = connOffline = connConfigured = 0;
    DWORD flags = 0;
    if (!::InternetGetConnectedState(&flags, 0)) return 0;
    connModem = flags & 1;
    connLan = flags & 2;
    connProxy = flags & 4;
    connRasInstalled = flags & 0x10;
    connOffline = flags & 0x20;
    connConfigured = flags & 0x40;
    return 1;
}

void InternetTransfer::ResetAttemptState() {
    errorCode = 0;
    httpStatus = 200;
    responseInfoText.clear();
    responseInfoCode = 0;
    errorText.clear();
    createdFtpDirectories.clear();
}

void InternetTransfer::RecordInternetError(uint32_t error) {
    errorCode = error;
    responseInfoText.clear();
    if (error != ERROR_INTERNET_EXTENDED_ERROR) return;
    char text[1024] = {};
    DWORD length = sizeof text;
    DWORD code = 0;
    if (::InternetGetLastResponseInfoA(&code, text, &length)) {
        responseInfoCode = code;
        responseInfoText.assign(text, length < sizeof text ? length : sizeof text - 1);
    }
}

std::string InternetTransfer::GetErrorText(uint32_t errorNumber) {
    DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    unique_hmodule wininet;
    if (errorNumber >= 12000 && errorNumber <= 12171) {
        wininet.reset(::LoadLibraryExA("wininet.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE));
        if (wininet) flags |= FORMAT_MESSAGE_FROM_HMODULE;
    }
    char* text = nullptr;
    const DWORD length = ::FormatMessageA(flags, wininet.get(), errorNumber, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                          reinterpret_cast<char*>(&text), 0, nullptr);
    unique_hlocal owner(text);
    return length && text ? std::string(text, length) : std::string();
}

}  // namespace nb
