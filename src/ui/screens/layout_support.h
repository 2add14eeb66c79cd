#pragma once
// What the screen types' layouts share: measuring texts, the height of an
// input field, handing out slots, and stacks that shrink to fit.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "ui/screens/control_view.h"

namespace nb {

class ScreenView;

inline int Height(const RECT& rect) { return rect.bottom - rect.top; }
inline int Width(const RECT& rect) { return rect.right - rect.left; }

// The measured height of a painted text at that width; 0 for other kinds.
int MeasuredHeight(ScreenView& screen, ControlView& view, int width);
// The measured height of a control's text in the control font.
int ControlTextHeight(ScreenView& screen, ControlView& view, int width);
// The width of a control's text on one line in the control font.
int ControlTextWidth(ScreenView& screen, ControlView& view);
// Twice the border height, a line of the control font and 8 pixels.
int FieldHeight(ScreenView& screen);
int BorderHeight();
void TurnOffPrefix(ScreenView& screen, std::int32_t id);
bool Shown(const ControlView* view);
// Places a view when it exists.
void Place(ControlView* view, const RECT& rect);

// The listed slots (0-based, in list order, each once) of a slot screen.
// Every control of a listed slot gets the next tab order (from 1, in the
// order of `firstIds`) and is shown and enabled, unless `keepVisibility`
// names its first id; the controls of the other slots are hidden and disabled.
std::vector<std::int32_t> ApplySlotList(ScreenView& screen, const std::vector<std::int32_t>& shownSlots,
                                        std::int32_t slotCount, const std::vector<std::int32_t>& firstIds,
                                        std::int32_t keepVisibilityOf = 0);

// A text's value from its session variable when that variable has one.
bool SessionVariableValue(ScreenView& screen, const std::string& variable, std::string* value);

// A vertical stack from the top of the area. The gaps shrink first, a pixel a
// round and none below the minimum; then the entries with a share are
// shortened a pixel at a time, in order, each down to its share (percent) of
// the available height. False when the stack still does not fit.
struct StackEntry {
    ControlView* view;
    int height;
    int gap;           // above the entry
    int sharePercent;  // 0: keeps its height
};
bool FitStack(std::vector<StackEntry>& stack, int available, int minimumGap);
int StackHeight(const std::vector<StackEntry>& stack);

}  // namespace nb
