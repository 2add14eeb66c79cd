#pragma once
// Fonts of screens and controls: made from the style's font records, or from
// the system's default GUI font when a style has none or one cannot be made.
#include "core/screens/style_data.h"
#include "sys/handle.h"
#include "ui/screens/dpi_scale.h"

namespace nb {

// The record's font at the display's scale; null when it cannot be made.
// With useSystemCharset the default GUI font's character set replaces the
// record's.
unique_hfont CreateRecordFont(const CQBFont& record, DpiScale scale, bool useSystemCharset);

// The default GUI font at the display's scale, with the weight given; a
// positive pointSize asks for that size instead of the font's own.
unique_hfont CreateGuiFont(DpiScale scale, int weight = FW_NORMAL, int pointSize = 0);

// The style's font of that slot when custom fonts are on and it can be made,
// else the default GUI font with the fallback weight and size.
unique_hfont CreateStyleFont(const CStyleData& style, StyleFont slot, DpiScale scale, bool useSystemCharset,
                             int fallbackWeight = FW_NORMAL, int fallbackPointSize = 0);

}  // namespace nb
