// The application the demo keeps up to date: a program that only carries a
// version resource. Run with "/version" it prints nothing and returns its
// minor version, so a script can also tell the versions apart by running it.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return SAMPLE_APP_MINOR; }
