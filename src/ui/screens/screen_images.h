#pragma once
// The banner and body pictures of one screen, loaded the first time the
// screen is shown and kept while its list is shown.
#include "core/screens/screen_base.h"
#include "ui/graphics/picture.h"

namespace nb {

class ScreenHost;

struct ScreenImages {
    Picture top;
    Picture side;
    Picture body;

    // A missing image leaves its picture empty: its area keeps its colour.
    void Load(const CWIZScreenBase& screen, const ScreenHost& host);
};

}  // namespace nb
