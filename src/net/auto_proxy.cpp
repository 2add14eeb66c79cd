// The system's proxy script: where it is configured (or detected), and what
// it answers for one URL.
#include <cstring>
#include <mutex>
#include <string>

#include "core/text/strings.h"
#include "net/internet_transfer.h"
#include "sys/handle.h"

namespace nb {

namespace {

constexpr DWORD kScriptUrlLength = 10024;

using QueryOptionFunction = BOOL(WINAPI*)(HINTERNET, DWORD, LPVOID, LPDWORD);
using DetectFunction = BOOL(WINAPI*)(LPSTR, DWORD, DWORD);
using InitializeFunction = BOOL(WINAPI*)(DWORD, LPSTR, LPSTR, void*, AUTO_PROXY_SCRIPT_BUFFER*);
using GetProxyInfoFunction = BOOL(CALLBACK*)(LPCSTR, DWORD, LPSTR, DWORD, LPSTR*, LPDWORD);
using DeInitializeFunction = BOOL(WINAPI*)(LPSTR, DWORD);

// The proxy script's URL from the default connection's settings, or from
// detection when the settings ask for it; empty when there is none.
std::string FindScriptUrl() {
    unique_hmodule wininet(::LoadLibraryA("wininet.dll"));
    if (!wininet) return std::string();
    auto query = reinterpret_cast<QueryOptionFunction>(
        reinterpret_cast<void*>(::GetProcAddress(wininet.get(), "InternetQueryOptionA")));
    if (!query) return std::string();
    INTERNET_PER_CONN_OPTIONA options[5] = {};
    options[0].dwOption = INTERNET_PER_CONN_AUTOCONFIG_URL;
    options[1].dwOption = INTERNET_PER_CONN_AUTODISCOVERY_FLAGS;
    options[2].dwOption = INTERNET_PER_CONN_FLAGS;
    options[3].dwOption = INTERNET_PER_CONN_PROXY_BYPASS;
    options[4].dwOption = INTERNET_PER_CONN_PROXY_SERVER;
    INTERNET_PER_CONN_OPTION_LISTA list = {};
    list.dwSize = sizeof list;
    list.dwOptionCount = 5;
    list.pOptions = options;
    DWORD size = sizeof list;
    if (!query(nullptr, INTERNET_OPTION_PER_CONNECTION_OPTION, &list, &size)) return std::string();
    unique_global_text configured(options[0].Value.pszValue), bypass(options[3].Value.pszValue),
        server(options[4].Value.pszValue);
    const DWORD flags = options[2].Value.dwValue;
    std::string scriptUrl;
    if ((flags & PROXY_TYPE_AUTO_PROXY_URL) && configured.get() && *configured.get()) {
        scriptUrl.assign(configured.get(), strnlen(configured.get(), kScriptUrlLength));
    } else if (flags & PROXY_TYPE_AUTO_DETECT) {
        auto detect = reinterpret_cast<DetectFunction>(
            reinterpret_cast<void*>(::GetProcAddress(wininet.get(), "DetectAutoProxyUrl")));
        std::string buffer(kScriptUrlLength, '\0');
        if (detect && detect(&buffer[0], kScriptUrlLength, PROXY_AUTO_DETECT_TYPE_DHCP | PROXY_AUTO_DETECT_TYPE_DNS_A))
            scriptUrl = buffer.c_str();
    }
    return scriptUrl;
}

// The script is fetched directly with WinINet (the URL moniker download needs
// COM, which a transfer cannot count on being set up on its thread).
bool DownloadScript(const std::string& scriptUrl, const std::string& path) {
    unique_hinternet session(::InternetOpenA("Novabridge 3.5", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
    if (!session) return false;
    unique_hinternet source(::InternetOpenUrlA(session.get(), scriptUrl.c_str(), nullptr, 0,
                                               INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0));
    if (!source) return false;
    DWORD status = 0;
    DWORD size = sizeof status;
    if (::HttpQueryInfoA(source.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr) &&
        status != 200)
        return false;
    unique_hfile file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    if (!file) return false;
    char block[4096];
    DWORD got = 0, written = 0;
    while (::InternetReadFile(source.get(), block, sizeof block, &got) && got)
        if (!::WriteFile(file.get(), block, got, &written, nullptr)) return false;
    return true;
}

std::string ReadWholeTextFile(const std::string& path) {
    unique_hfile file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return std::string();
    std::string text;
    char block[4096];
    DWORD got = 0;
    while (::ReadFile(file.get(), block, sizeof block, &got, nullptr) && got) text.append(block, got);
    return text;
}

// The script's answer for the URL, or empty.
std::string RunScript(const std::string& scriptPath, const std::string& url, const std::string& host) {
    unique_hmodule jsproxy(::LoadLibraryA("jsproxy.dll"));
    if (!jsproxy) return std::string();
    auto initialize = reinterpret_cast<InitializeFunction>(
        reinterpret_cast<void*>(::GetProcAddress(jsproxy.get(), "InternetInitializeAutoProxyDll")));
    auto getInfo = reinterpret_cast<GetProxyInfoFunction>(
        reinterpret_cast<void*>(::GetProcAddress(jsproxy.get(), "InternetGetProxyInfo")));
    auto deinitialize = reinterpret_cast<DeInitializeFunction>(
        reinterpret_cast<void*>(::GetProcAddress(jsproxy.get(), "InternetDeInitializeAutoProxyDll")));
    if (!initialize || !getInfo || !deinitialize) return std::string();
    std::string script = ReadWholeTextFile(scriptPath);
    AUTO_PROXY_SCRIPT_BUFFER buffer = {};
    buffer.dwStructSize = sizeof buffer;
    buffer.lpszScriptBuffer = &script[0];
    buffer.dwScriptBufferSize = static_cast<DWORD>(script.size() + 1);
    std::string answer;
    std::string path = scriptPath;
    if (initialize(0, &path[0], nullptr, nullptr, &buffer)) {
        char* proxy = nullptr;
        DWORD proxyLength = 0;
        if (getInfo(url.c_str(), static_cast<DWORD>(url.size()), const_cast<char*>(host.c_str()),
                    static_cast<DWORD>(host.size()), &proxy, &proxyLength) &&
            proxy) {
            unique_global_text owned(proxy);
            answer = Format("%s; DIRECT", proxy);
        }
        deinitialize(nullptr, 0);
    }
    return answer;
}

// FindScriptUrl once per session. Reading the connection's settings alone
// takes a noticeable time (detection, where the settings ask for it, far
// more), the same on every transfer, and neither the settings nor the
// network's answer change within a session: so the first transfer that needs
// the URL looks for it, and later ones take its answer.
std::string SessionScriptUrl() {
    static std::mutex lock;
    static bool found = false;
    static std::string scriptUrl;
    std::lock_guard<std::mutex> hold(lock);
    if (!found) {
        scriptUrl = FindScriptUrl();
        found = true;
    }
    return scriptUrl;
}

}  // namespace

std::string InternetTransfer::GetAutoProxyList(const std::string& target) {
    const std::string scriptUrl = SessionScriptUrl();
    return scriptUrl.empty() ? std::string() : ProxyScriptAnswer(scriptUrl, target);
}

std::string InternetTransfer::ProxyScriptAnswer(const std::string& scriptUrl, const std::string& target) {
    char host[INTERNET_MAX_HOST_NAME_LENGTH + 1] = {};
    URL_COMPONENTSA parts = {};
    parts.dwStructSize = sizeof parts;
    parts.lpszHostName = host;
    parts.dwHostNameLength = sizeof host;
    ::InternetCrackUrlA(target.c_str(), 0, 0, &parts);
    char folder[MAX_PATH] = {};
    char tempFile[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    if (!::GetTempFileNameA(folder, "QBWIN", 0, tempFile)) return std::string();
    ::SetFileAttributesA(tempFile, FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileA(tempFile);
    std::string answer;
    if (DownloadScript(scriptUrl, tempFile)) answer = RunScript(tempFile, target, host);
    // The script is only needed for this one answer.
    ::DeleteFileA(tempFile);
    return answer;
}

}  // namespace nb
