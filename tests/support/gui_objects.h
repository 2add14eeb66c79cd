#pragma once
// How many GDI and USER objects this process holds, for tests that look for
// leaks. Windows tells through GetGuiResources; Wine's answers 0 for both
// kinds, so there each possible handle value is asked what it names.
#include <windows.h>

#include <string>

namespace nb::test {

struct GuiObjectCount {
    int gdi = 0;
    int user = 0;  // windows, menus, icons and cursors
    // What the GDI objects are, "pen 5, brush 13, ..." (empty where the
    // system's count was taken): says what a leak leaks.
    std::string gdiKinds;
};

// Count on the thread that owns the objects, outside its message handlers:
// a paint in progress holds objects of its own.
GuiObjectCount CountGuiObjects();

// Wine keeps the device contexts it hands out for windows to give them out
// again, yet now and then, as windows come and go, it makes another instead
// (each with a region of its own) until it keeps some more. Called on the
// thread before the first count, with any window of it, this has Wine hand
// out many at once, which it then keeps: it makes no more, and only the code
// under test changes the count. (Seen under Wine 8: 7 kept at first, 14
// after 10 to 100 screen changes, none more in 400; with this, none more
// from the start.)
void KeepDeviceContextsAhead(HWND window);

}  // namespace nb::test
