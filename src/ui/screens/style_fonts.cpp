/*
 * Builds GDI fonts for screens at a display's scale. A style's font record is made with
 * CreateFontA, at a quality that follows the system's smoothing setting. Otherwise the stock GUI
 * font's description is copied, resized and given a new weight. CreateStyleFont tries the record
 * first and falls back to the GUI font.
 */
#include "ui/screens/style_fonts.h"

#include <cstring>

namespace nb {

namespace {

LOGFONTA DefaultGuiLogFont() {
    LOGFONTA font{};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    return font;
}

int SystemDpi() { return DpiScale::ForWindow(nullptr).Dpi(); }

BYTE SmoothingQuality(bool antiAlias) {
    if (!antiAlias) return NONANTIALIASED_QUALITY;
    UINT smoothingType = 0;
    ::SystemParametersInfoA(SPI_GETFONTSMOOTHINGTYPE, 0, &smoothingType, 0);
    // A failed query leaves the type at 0, which gives ANTIALIASED_QUALITY.
    return smoothingType == FE_FONTSMOOTHINGCLEARTYPE ? CLEARTYPE_QUALITY : ANTIALIASED_QUALITY;
}

}  // namespace

unique_hfont CreateRecordFont(const CQBFont& record, DpiScale scale, bool useSystemCharset) {
    const BYTE charSet = useSystemCharset ? DefaultGuiLogFont().lfCharSet : record.charSet;
    return unique_hfont(::CreateFontA(scale(record.height), 0, 0, 0, record.weight, record.italic, record.underline,
                                      record.strikeOut, charSet, OUT_DEFAULT_PRECIS, CLIP_EMBEDDED,
                                      SmoothingQuality(record.antiAlias == 1), DEFAULT_PITCH | FF_DONTCARE,
                                      record.faceName.c_str()));
}

unique_hfont CreateGuiFont(DpiScale scale, int weight, int pointSize) {
    LOGFONTA font = DefaultGuiLogFont();
    if (pointSize > 0) {
        // A negative height asks for the character height in pixels: 9 points at 96 DPI gives
        // -MulDiv(9, 96, 72) = -12.
        font.lfHeight = -::MulDiv(pointSize, scale.Dpi(), 72);
    } else {
        // The stock font is sized for the system's DPI; a window on a monitor
        // of another DPI scales it by the difference.
        font.lfHeight = ::MulDiv(font.lfHeight, scale.Dpi(), SystemDpi());
    }
    // For example, a stock height of -12 at a system DPI of 96 becomes -15 for a window at 120
    // DPI.
    font.lfWeight = weight;
    return unique_hfont(::CreateFontIndirectA(&font));
}

unique_hfont CreateStyleFont(const CStyleData& style, StyleFont slot, DpiScale scale, bool useSystemCharset,
                             int fallbackWeight, int fallbackPointSize) {
    if (style.customFonts) {
        unique_hfont font = CreateRecordFont(style.fonts[slot], scale, useSystemCharset);
        // When CreateFontA returns null, the GUI font is made instead, and useSystemCharset then
        // has no effect.
        if (font) return font;
    }
    return CreateGuiFont(scale, fallbackWeight, fallbackPointSize);
}

}  // namespace nb
