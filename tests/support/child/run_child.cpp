// A tiny program the file-action tests start. It writes its arguments, one per
// line, to "<its own path>.ran" so a test can tell which program ran and what
// it was given, and exits with the number in its first argument (7 without
// arguments).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    char self[MAX_PATH * 2] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, self, sizeof self);
    if (length == 0 || length >= sizeof self) return 99;
    const std::string marker = std::string(self) + ".ran";
    if (FILE* out = std::fopen(marker.c_str(), "wb")) {
        for (int i = 1; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
        std::fclose(out);
    }
    return argc > 1 ? std::atoi(argv[1]) : 7;
}
