#pragma once
// Ending the session for a self-update and starting the updated engine.
#include <string>

struct HWND__;

namespace nb {

class ScriptHost;
struct RunState;
struct SessionPaths;

// The arguments of the restarted engine. After an engine update the new file
// copies itself over `engineFileName` ("/VQCPS"); the data file target always
// travels as "/DATFILE". The original argument text follows unchanged, and
// "/VQRC" ends the line.
std::string BuildRestartParameters(bool engineUpdated, const std::string& engineFileName,
                                   const std::string& dataFileTarget, const std::string& commandLineText);

// True when the argument text carries "/VQRC": this run is itself a restart.
bool IsRestartedRun(const std::string& commandLineText);

// Ends the session: requests the exit (the script host then stops the
// running script at its next line), sets the exit code (12 both, 10 engine,
// 11 data file; unchanged when neither) and posts a quit message to the main
// window, when there is one.
void EndSessionForRestart(RunState& run, ScriptHost& script, HWND__* mainWindow, bool engineUpdated, bool dataUpdated);

// The end of a restarted session whose data file came from a unique update
// folder (an engine folder that could not be written sent it there): that
// file and then the folder, when nothing else is left in it, are removed.
// A folder the engine itself runs from stays, since a running program's
// file cannot be deleted.
void RemoveUniqueUpdateFolder(const SessionPaths& paths);

// Starts `program` with a normal window and does not wait for it. Returns 0,
// or the system's error number when it could not be started.
unsigned long StartProgram(const std::string& program, const std::string& parameters);

}  // namespace nb
