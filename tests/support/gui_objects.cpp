#include "gui_objects.h"

#include <windows.h>

#include <cstddef>

namespace nb::test {

namespace {

// Wine keeps the GDI objects of a process in one table and takes the low word
// of a handle as the index into it; a handle without its high word names
// whatever lives at that index.
int WalkGdiObjects(std::string& kinds) {
    static const char* const names[] = {"",     "pen",    "brush",       "dc",    "meta dc", "palette", "font",
                                        "bitmap", "region", "metafile", "memory dc", "ext pen", "enh meta dc",
                                        "enh metafile", "colour space"};
    int byKind[sizeof names / sizeof names[0]] = {};
    int count = 0;
    for (UINT_PTR index = 1; index <= 0xFFFF; ++index) {
        const DWORD kind = ::GetObjectType(reinterpret_cast<HGDIOBJ>(index));
        if (kind == 0) continue;
        ++count;
        if (kind < sizeof names / sizeof names[0]) ++byKind[kind];
    }
    for (std::size_t kind = 1; kind < sizeof names / sizeof names[0]; ++kind) {
        if (byKind[kind] == 0) continue;
        if (!kinds.empty()) kinds += ", ";
        kinds += std::string(names[kind]) + " " + std::to_string(byKind[kind]);
    }
    return count;
}

// Wine's USER handles are even values from 0x20 on in their low word, and a
// handle without its high word names the object at that place when it
// belongs to this process.
int WalkMenusAndIcons() {
    int count = 0;
    for (UINT_PTR value = 0x20; value <= 0xFFFE; value += 2) {
        const HANDLE handle = reinterpret_cast<HANDLE>(value);
        if (::IsMenu(static_cast<HMENU>(handle))) {
            ++count;
            continue;
        }
        ICONINFO info{};
        if (::GetIconInfo(static_cast<HICON>(handle), &info)) {
            ++count;
            if (info.hbmMask) ::DeleteObject(info.hbmMask);
            if (info.hbmColor) ::DeleteObject(info.hbmColor);
        }
    }
    return count;
}

BOOL CALLBACK CountChild(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

bool OfThisProcess(HWND window) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    return process == ::GetCurrentProcessId();
}

// A top-level window of this process with all the windows inside it.
void CountWindowTree(HWND window, int& count) {
    if (!OfThisProcess(window)) return;
    ++count;
    ::EnumChildWindows(window, CountChild, reinterpret_cast<LPARAM>(&count));
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM count) {
    CountWindowTree(window, *reinterpret_cast<int*>(count));
    return TRUE;
}

int CountWindows() {
    int count = 0;
    ::EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&count));
    for (HWND window = ::FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
         window = ::FindWindowExA(HWND_MESSAGE, window, nullptr, nullptr))
        CountWindowTree(window, count);
    return count;
}

}  // namespace

GuiObjectCount CountGuiObjects() {
    GuiObjectCount count;
    const DWORD gdi = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    const DWORD user = ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS);
    // Counted before the icons are asked about: that makes bitmaps for a while.
    count.gdi = gdi != 0 ? static_cast<int>(gdi) : WalkGdiObjects(count.gdiKinds);
    count.user = user != 0 ? static_cast<int>(user) : CountWindows() + WalkMenusAndIcons();
    return count;
}

void KeepDeviceContextsAhead(HWND window) {
    HDC held[32];
    for (HDC& dc : held) dc = ::GetDC(window);
    for (HDC dc : held) ::ReleaseDC(window, dc);
}

}  // namespace nb::test
