#include "engine/command_line.h"

#include <windows.h>
#include <shellapi.h>

#include "sys/handle.h"

namespace nb {

namespace {
std::string ToAnsi(const wchar_t* text) {
    int size = ::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return std::string();
    std::string out(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, &out[0], size, nullptr, nullptr);
    out.resize(static_cast<size_t>(size - 1));
    return out;
}
}  // namespace

std::vector<std::string> ProcessArguments() {
    int count = 0;
    LPWSTR* list = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    unique_hlocal owner(reinterpret_cast<HLOCAL>(list));
    std::vector<std::string> args;
    for (int i = 0; list && i < count; ++i) args.push_back(ToAnsi(list[i]));
    return args;
}

std::string RawArgumentText() {
    // The program name ends at the closing quote when it starts with one, else
    // at the first blank; the platform does not read escapes in it.
    const std::string line = ::GetCommandLineA();
    size_t pos = 0;
    if (!line.empty() && line[0] == '"') {
        size_t close = line.find('"', 1);
        pos = close == std::string::npos ? line.size() : close + 1;
    } else {
        pos = line.find_first_of(" \t");
        if (pos == std::string::npos) pos = line.size();
    }
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    return line.substr(pos);
}

}  // namespace nb
