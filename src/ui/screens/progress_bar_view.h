#pragma once
// A progress bar drawn by the engine, with a text over the bar: flat in the
// style's colours, or in the theme's parts where the style asks for them.
#include "ui/screens/control_view.h"

namespace nb {

class ProgressBarView : public ControlView {
public:
    ProgressBarView(ScreenView& screen, CWIZCtrlBase& record);

    bool CreateWindowFor(HWND canvas) override;
    void SetText(const std::string& text) override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;

    int Position() const { return position_; }
    int RangeBegin() const { return begin_; }
    int RangeEnd() const { return end_; }
    void SetPosition(int position);
    // Both ends are 16-bit values, as the bar keeps them.
    void SetRange(int begin, int end);
    void SetStep(int step) { step_ = step; }
    // Advances by the step, wrapping to the start past the end.
    void Step();

private:
    void Redraw();

    int begin_ = 0;
    int end_ = 100;
    int position_ = 0;
    int step_ = 10;
};

}  // namespace nb
