#pragma once
// Script texts as the host runs them. Every run gets one marker line in front
// ("--@@" and the script's name), so the interpreter's line numbers are one
// above the author's; these helpers compose that text and turn the
// interpreter's messages back into the author's numbering.
#include <string>
#include <vector>

namespace nb {

extern const char kNoReportError[];  // "__NOREPORT__": ends a script silently

// True when an error message is the silent marker: as raised, or with the
// positions the interpreter or the host put in front of it, once or more
// (`[string "--@@Client Script..."]:18: `, `script.lua:3: `,
// "Client Script, Line 17: "). Any other text around the marker is a real
// error that gets reported.
bool IsNoReportError(const std::string& message);

// preamble + "--@@" + name + CR LF + text
std::string ComposeScript(const std::string& preamble, const std::string& name, const std::string& text);

// The location shown for an event context: the part after the last ">" (less
// the blank that follows it), the context itself, or "Unknown" when empty.
std::string LocationFromEventContext(const std::string& eventContext);

// The text shown for an interpreter message such as
// `[string "--@@Client Script..."]:4: '=' expected near 'x'`:
// "<location>, Line 3: '=' expected near 'x'". A message that does not have that
// shape (no "]", no ":" after it, no line number) is shown unchanged.
std::string FormatInterpreterError(const std::string& message, const std::string& eventContext);

// Splits at every CR LF; empty lines are kept.
std::vector<std::string> SplitScriptLines(const std::string& text);

// What the line hook reports for one line of a composed script: the location
// announced by its marker line and the trimmed text of the author's line
// `authorLine` (0 is the marker line itself, whose text is the preamble).
struct TracedLine {
    std::string location;
    std::string text;
};
TracedLine TraceScriptLine(const std::string& composedText, int authorLine);

}  // namespace nb
