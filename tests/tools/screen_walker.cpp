#include "screen_walker.h"

#include <cstdio>
#include <vector>

namespace {

constexpr char kCanvasClass[] = "NovabridgeScreenCanvas";
// Long enough for the first paint. A screen without a usable Next moves on
// by itself (a progress screen), so it is taken as soon as it has painted.
constexpr DWORD kSettleMs = 700;
constexpr DWORD kSettleWithoutNextMs = 150;

struct CanvasSearch {
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindCanvas(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<CanvasSearch*>(data);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search->process && lstrcmpA(className, kCanvasClass) == 0 && IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

bool SaveWindowBitmap(HWND window, const std::string& path) {
    RECT rect;
    if (!GetClientRect(window, &rect)) return false;
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return false;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up rows, as BMP files store them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    GdiFlush();
    const DWORD stride = ((static_cast<DWORD>(width) * 3 + 3) / 4) * 4;
    const DWORD imageSize = stride * static_cast<DWORD>(height);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + imageSize;
    bool saved = false;
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        saved = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
                std::fwrite(bits, imageSize, 1, out) == 1;
        saved = std::fclose(out) == 0 && saved;
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return saved;
}

void ScreenWalker::Step(std::vector<std::string>& shownTitles) {
    CanvasSearch search{processId_, nullptr};
    EnumWindows(FindCanvas, reinterpret_cast<LPARAM>(&search));
    if (!search.found) return;
    char title[512] = {};
    GetWindowTextA(search.found, title, sizeof title);
    // Every screen shown makes new control windows: a new first child means
    // a new screen even when two screens share a title.
    HWND firstChild = GetWindow(search.found, GW_CHILD);
    if (firstChild != lastFirstChild_ || title != lastTitle_) {
        // Recorded at first sight: a screen that moves on by itself may be
        // gone before it could be photographed.
        lastFirstChild_ = firstChild;
        lastTitle_ = title;
        changedAt_ = GetTickCount();
        handled_ = false;
        shownTitles.push_back(title);
        return;
    }
    HWND next = GetDlgItem(search.found, 100);
    const bool canGoOn = next && IsWindowVisible(next) && IsWindowEnabled(next);
    if (handled_ || GetTickCount() - changedAt_ < (canGoOn ? kSettleMs : kSettleWithoutNextMs)) return;
    handled_ = true;
    if (!screenshotFolder_.empty()) {
        char name[32];
        std::snprintf(name, sizeof name, "\\screen-%d.bmp", ++shots_);
        SaveWindowBitmap(search.found, screenshotFolder_ + name);
    }
    if (canGoOn) PostMessageA(next, BM_CLICK, 0, 0);
}
