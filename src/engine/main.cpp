/*
 * Runs the message loop only when start-up succeeded; Finish always gives the return code.
 */
#include <windows.h>

#include "engine/engine_application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    nb::EngineApplication app;
    if (app.Start()) app.RunMessageLoop();
    return app.Finish();
}
