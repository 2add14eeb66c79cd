#pragma once
// Text painted on the canvas with the screen: no window of its own. A label
// with "&x" hands Alt+X to the control that follows it.
#include "ui/screens/control_view.h"

namespace nb {

class StaticTextView : public ControlView {
public:
    using ControlView::ControlView;

    bool CreateWindowFor(HWND canvas) override { return true; }
    void SetText(const std::string& text) override;
    void Paint(HDC dc) override;
    bool OnMnemonic(char key) override;

    // Ampersands are shown as typed when prefix processing is off (the
    // screen types' instructions).
    void SetPrefix(bool prefix) { prefix_ = prefix; }
    bool Prefix() const { return prefix_; }
    bool IsHeading() const;
    HFONT Font() const;

private:
    bool prefix_ = true;
};

}  // namespace nb
