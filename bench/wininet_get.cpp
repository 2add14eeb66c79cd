// The baseline of the update-check benchmark: a program that does nothing
// but one WinINet GET of a URL, reading it in 64 KiB blocks.
// Usage: wininet_get <url>; returns 0 when the whole body arrived.
#include "wininet_fetch.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    return FetchWholeBody(argv[1]);
}
