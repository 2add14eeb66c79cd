/*
 * Command-line helpers: case-insensitive switch lookup by prefix, the value after a colon, a
 * bare-file-name check, and quoting and splitting under the Windows rules, where QuoteArgument and
 * SplitArguments undo each other. BuildHandOverCommandLine uses the same upper-casing as
 * FindSwitch and quotes each argument with QuoteArgument to rebuild the argument list for the next
 * engine.
 */
#include "core/cmdline/switches.h"

#include "core/text/strings.h"

namespace nb {

std::string FindSwitch(const std::vector<std::string>& args, const std::string& switchText, bool exact) {
    const std::string wanted = ToUpperAscii(switchText);
    for (const std::string& arg : args) {
        const std::string upper = ToUpperAscii(arg);
        // On an argument shorter than the switch, compare checks all of it against the switch and
        // gives nonzero, so "/VQ" never matches "/VQDEL". When exact is off, "/vqdel:x.exe"
        // matches "/VQDEL".
        if (upper.compare(0, wanted.size(), wanted) != 0) continue;
        if (exact && upper.size() != wanted.size()) continue;
        return arg;
    }
    return std::string();
}

std::string ValueAfterColon(const std::string& argument) {
    size_t colon = argument.find(':');
    return colon == std::string::npos ? std::string() : argument.substr(colon + 1);
}

bool IsBareFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("\\/:") == std::string::npos;
}

std::string QuoteArgument(const std::string& argument) {
    std::string out = "\"";
    size_t backslashes = 0;
    // Backslashes are counted rather than copied, because their meaning depends on what follows.
    // Before a quote they are doubled, plus one that escapes the quote, so a\"b becomes "a\\\"b".
    // Before any other character they are kept as they are.
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            out.append(backslashes * 2 + 1, '\\');
        } else {
            out.append(backslashes, '\\');
        }
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');
    out += '"';
    return out;
}

std::vector<std::string> SplitArguments(const std::string& commandLine) {
    std::vector<std::string> args;
    size_t i = 0;
    const size_t n = commandLine.size();
    for (;;) {
        while (i < n && (commandLine[i] == ' ' || commandLine[i] == '\t')) ++i;
        if (i >= n) break;
        std::string arg;
        bool quoted = false;
        while (i < n && (quoted || (commandLine[i] != ' ' && commandLine[i] != '\t'))) {
            size_t backslashes = 0;
            // Backslashes before a quote: 2n give n backslashes and the quote then acts as a
            // quote, while 2n+1 give n backslashes and a literal quote. Backslashes before
            // anything else are all kept.
            while (i < n && commandLine[i] == '\\') {
                ++backslashes;
                ++i;
            }
            if (i < n && commandLine[i] == '"') {
                arg.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1) {
                    arg += '"';
                } else if (quoted && i + 1 < n && commandLine[i + 1] == '"') {
                    arg += '"';  // a doubled quote inside quotes stands for one quote
                    ++i;
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                arg.append(backslashes, '\\');
                // The character is copied unless it is a blank that ends an unquoted argument; in
                // that case the loop condition stops the argument there.
                if (i < n && (quoted || (commandLine[i] != ' ' && commandLine[i] != '\t'))) arg += commandLine[i++];
            }
        }
        args.push_back(arg);
    }
    return args;
}

std::string BuildHandOverCommandLine(const std::string& ownFileName, const std::vector<std::string>& args) {
    std::string line = QuoteArgument("/VQDEL:" + ownFileName);
    // Starts at 1 so the old program path is not passed on. Arguments {exe, /vqcps:x, /s} give
    // "/VQDEL:name" "/S".
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string upper = ToUpperAscii(args[i]);
        if (upper.find("/VQCPS") != std::string::npos) continue;
        line += ' ';
        line += QuoteArgument(upper);
    }
    return line;
}

}  // namespace nb
