#include <windows.h>

#include "engine/setup_app.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    nb::CSetupApp app;
    if (app.InitInstance()) app.RunMessageLoop();
    return app.ExitInstance();
}
