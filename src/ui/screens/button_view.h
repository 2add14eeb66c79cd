#pragma once
// A push button drawn by the engine: themed where the desktop is themed and
// the style uses system colours, else a bevel in the style's colours.
#include <memory>

#include "ui/screens/control_view.h"
#include "ui/screens/theme_library.h"

namespace nb {

class ButtonView : public ControlView {
public:
    using ControlView::ControlView;

    bool CreateWindowFor(HWND canvas) override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;
    void OnCommand(int notification) override;
    bool OnMnemonic(char key) override;
    bool IsButton() const override { return true; }

    // The look of the button Enter presses.
    void SetDefault(bool isDefault);
    bool IsDefault() const { return isDefault_; }
    // What Enter on the default button and a mnemonic do: a click.
    void Click();

private:
    void DrawClassic(HDC dc, const RECT& rect, bool pressed);

    bool isDefault_ = false;
    std::unique_ptr<ThemeImageCache> themeCache_;
};

}  // namespace nb
