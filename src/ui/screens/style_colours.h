#pragma once
// The colours a screen paints with: the style's own when it has custom
// colours, else the system's in their place.
#include <windows.h>

#include "core/screens/style_data.h"
#include "sys/handle.h"

namespace nb {

// Solid fills and lines through the device context's own brush and pen, so
// painting makes no GDI objects at all.
inline void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    ::SetDCBrushColor(dc, colour);
    ::FillRect(dc, &rect, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
}
inline void FrameSolid(HDC dc, const RECT& rect, COLORREF colour) {
    ::SetDCBrushColor(dc, colour);
    ::FrameRect(dc, &rect, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
}
inline void DrawLine(HDC dc, COLORREF colour, int x1, int y1, int x2, int y2) {
    SelectedObject pen(dc, ::GetStockObject(DC_PEN));
    ::SetDCPenColor(dc, colour);
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
}

class StyleColours {
public:
    explicit StyleColours(const CStyleData& style) : style_(style) {}

    bool Custom() const { return style_.customColours != 0; }
    // The style's colour of that index, or the system colour that stands for it.
    COLORREF Get(StyleColour index) const {
        if (Custom()) return static_cast<COLORREF>(style_.colours[index] & 0x00FFFFFF);
        return ::GetSysColor(SystemColourFor(index));
    }
    // Without custom colours the top banner is white and its texts black.
    COLORREF TopBanner() const { return Custom() ? Get(kColourTopBannerBackground) : RGB(255, 255, 255); }
    COLORREF HeaderText() const { return Custom() ? Get(kColourHeaderText) : RGB(0, 0, 0); }

private:
    static int SystemColourFor(StyleColour index) {
        switch (index) {
        case kColourTopBannerBackground: return COLOR_WINDOW;
        case kColourBodyBackground:
        case kColourFooterBackground:
        case kColour3DFace: return COLOR_3DFACE;
        case kColourHeaderText:
        case kColourBodyText:
        case kColourControlText: return COLOR_WINDOWTEXT;
        case kColourControlBackground: return COLOR_WINDOW;
        case kColour3DHighlight: return COLOR_3DHIGHLIGHT;
        case kColour3DLight: return COLOR_3DLIGHT;
        case kColour3DShadow: return COLOR_3DSHADOW;
        case kColourButtonText: return COLOR_BTNTEXT;
        case kColourDisabledText: return COLOR_GRAYTEXT;
        case kColourProgressFill: return COLOR_HIGHLIGHT;
        case kColour3DDarkShadow: return COLOR_3DDKSHADOW;
        default: return COLOR_WINDOW;
        }
    }

    const CStyleData& style_;
};

}  // namespace nb
