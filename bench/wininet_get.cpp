// The baseline of the update-check benchmark: a program that does nothing
// but one WinINet GET of a URL, reading it in 64 KiB blocks.
// Usage: wininet_get <url>; returns 0 when the whole body arrived.
#include <windows.h>
#include <wininet.h>

#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    HINTERNET session = ::InternetOpenA("bench", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    HINTERNET file = ::InternetOpenUrlA(session, argv[1], nullptr, 0,
                                        INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0);
    std::vector<char> block(64 * 1024);
    DWORD got = 0;
    unsigned long long total = 0;
    while (file && ::InternetReadFile(file, block.data(), static_cast<DWORD>(block.size()), &got) && got) total += got;
    if (file) ::InternetCloseHandle(file);
    if (session) ::InternetCloseHandle(session);
    return total > 0 ? 0 : 1;
}
