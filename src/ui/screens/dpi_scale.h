#pragma once
// Screens store their geometry and fonts in pixels at 96 dots per inch. The
// engine declares itself DPI-aware, so Windows does not stretch its windows:
// every stored length is scaled to the display here instead.
#include <cstdint>

struct HWND__;

namespace nb {

class DpiScale {
public:
    DpiScale() = default;
    explicit DpiScale(int dpi) : dpi_(dpi > 0 ? dpi : 96) {}

    // The window's DPI where the system gives one per monitor, else the
    // system's; a null window asks for the system's.
    static DpiScale ForWindow(HWND__* window);

    int Dpi() const { return dpi_; }
    // A stored length in device pixels, rounded half away from zero.
    int operator()(int length) const {
        const std::int64_t scaled = static_cast<std::int64_t>(length) * dpi_;
        return static_cast<int>(scaled >= 0 ? (scaled + 48) / 96 : -((-scaled + 48) / 96));
    }

private:
    int dpi_ = 96;
};

}  // namespace nb
