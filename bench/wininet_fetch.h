#pragma once
// The one WinINet GET both baselines of the update-check benchmark make, so
// that they differ only in what kind of program makes it.
#include <windows.h>
#include <wininet.h>

#include <vector>

// Reads the whole body of `url` in 64 KiB blocks; 0 when a body arrived.
inline int FetchWholeBody(const char* url) {
    HINTERNET session = ::InternetOpenA("bench", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    HINTERNET file = ::InternetOpenUrlA(session, url, nullptr, 0, INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE,
                                        0);
    std::vector<char> block(64 * 1024);
    DWORD got = 0;
    unsigned long long total = 0;
    while (file && ::InternetReadFile(file, block.data(), static_cast<DWORD>(block.size()), &got) && got) total += got;
    if (file) ::InternetCloseHandle(file);
    if (session) ::InternetCloseHandle(session);
    return total > 0 ? 0 : 1;
}
