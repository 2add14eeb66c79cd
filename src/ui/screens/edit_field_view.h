#pragma once
// A text field: single line, multi-line, password, or input through a mask.
// Its session variable follows every change of the text.
#include <memory>

#include "ui/dialogs/masked_edit.h"
#include "ui/screens/control_view.h"

namespace nb {

class EditFieldView : public ControlView {
public:
    using ControlView::ControlView;

    bool CreateWindowFor(HWND canvas) override;
    void SetText(const std::string& text) override;
    void SetEnabled(bool enabled) override;
    void OnCommand(int notification) override;
    HBRUSH ControlColours(HDC dc) override;
    // The whole text is selected, its end in view, ready to be typed over.
    void OnFocusedByLabel() override;

    // The window's text while it has one, else the stored value.
    std::string CurrentText() const;
    bool Multiline() const;
    // A field cannot change between one and more lines: the window is made anew.
    void SetMultiline(bool multiline);

private:
    void Bind();

    std::unique_ptr<MaskedInputDialog> mask_;
    // The first text of a new window is no change the user made.
    bool creating_ = false;
};

// A frame with a caption around other controls; it takes no focus.
class GroupBoxView : public ControlView {
public:
    using ControlView::ControlView;

    bool CreateWindowFor(HWND canvas) override;
    HBRUSH ControlColours(HDC dc) override;
};

}  // namespace nb
