// The engine as shipped, plus a watcher of the self-update's steps, for the
// tests that end an update half-way. When the environment variable
// NB_TEST_END_AT names a step, the process ends there at once, as a killed
// process would: no clean-up, no further log line, exit code 99. The shipped
// engine has no such watcher.
#include <windows.h>

#include <cstring>

#include "engine/engine_application.h"
#include "session/update_steps.h"

namespace {

const UINT kEndedAtStep = 99;
char g_endAt[64];

void EndAtNamedStep(const char* step) {
    if (std::strcmp(step, g_endAt) == 0) ::TerminateProcess(::GetCurrentProcess(), kEndedAtStep);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const DWORD length = ::GetEnvironmentVariableA("NB_TEST_END_AT", g_endAt, sizeof(g_endAt));
    if (length > 0 && length < sizeof(g_endAt)) nb::WatchUpdateSteps(&EndAtNamedStep);
    nb::EngineApplication app;
    if (app.Start()) app.RunMessageLoop();
    return app.Finish();
}
