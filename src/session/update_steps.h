#pragma once
// The self-update's steps between staging a file and putting it in place.
// A process can end at any of them (a crash, a power cut, a user ending the
// task), and the next run must still start on whole files. Test builds of
// the engine watch these steps to end the process exactly there; the shipped
// engine sets no watcher, so reaching a step does nothing.
namespace nb {

// The verified engine download lies beside its target, not yet renamed.
constexpr char kStepEngineDownloadChecked[] = "engine-download-checked";
// The verified data file lies beside the data file in use, not yet renamed.
constexpr char kStepDataFileStaged[] = "data-file-staged";
// The hand-over copied the new engine beside the old one, not yet renamed.
constexpr char kStepEngineCopyStaged[] = "engine-copy-staged";

using UpdateStepWatcher = void (*)(const char* step);

// Set once by a test build's entry point, before the session starts.
void WatchUpdateSteps(UpdateStepWatcher watcher);
void ReachUpdateStep(const char* step);

}  // namespace nb
