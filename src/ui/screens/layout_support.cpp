/*
 * Gathers the helpers that screen layouts call between placing controls. Texts are measured
 * through the screen view in the control font or a text control's own font. Input field height
 * comes from the system border metric and the control font. Slot screens are switched by adding a
 * slot number to each first id. Session variables are read through the host's expansion. Vertical
 * stacks shrink their gaps and then their entries until they fit. The functions share no state;
 * `FitStack` re-totals through `StackHeight` after each change.
 */
#include "ui/screens/layout_support.h"

#include <algorithm>

#include "ui/screens/screen_host.h"
#include "ui/screens/screen_view.h"
#include "ui/screens/static_text_view.h"

namespace nb {

// Only `StaticTextView` controls are measured, with their own font and prefix setting; for any
// other kind the cast yields null and the height is 0.
int MeasuredHeight(ScreenView& screen, ControlView& view, int width) {
    auto* text = dynamic_cast<StaticTextView*>(&view);
    if (!text) return 0;
    return screen.MeasureTextHeight(text->Font(), text->Text(), width, text->Prefix());
}

int ControlTextHeight(ScreenView& screen, ControlView& view, int width) {
    return screen.MeasureTextHeight(screen.ControlFont(), view.Text(), width);
}

int ControlTextWidth(ScreenView& screen, ControlView& view) {
    return Width(screen.MeasureText(screen.ControlFont(), view.Text(), 1, DT_SINGLELINE));
}

int BorderHeight() { return ::GetSystemMetrics(SM_CYBORDER); }

int FieldHeight(ScreenView& screen) {
    // With a border of 1, a control-font line of 16 and a scaled 8 of 8, the field is 2 + 16 + 8 =
    // 26 pixels.
    return 2 * BorderHeight() + screen.LineHeight(screen.ControlFont()) + screen.Scale()(8);
}

void TurnOffPrefix(ScreenView& screen, std::int32_t id) {
    if (auto* text = dynamic_cast<StaticTextView*>(screen.FindView(id))) text->SetPrefix(false);
}

bool Shown(const ControlView* view) { return view && view->Record().visible != 0; }

void Place(ControlView* view, const RECT& rect) {
    if (view) view->SetRect(rect);
}

std::vector<std::int32_t> ApplySlotList(ScreenView& screen, const std::vector<std::int32_t>& shownSlots,
                                        std::int32_t slotCount, const std::vector<std::int32_t>& firstIds,
                                        std::int32_t keepVisibilityOf) {
    // Slots outside 0..slotCount-1 and repeats are dropped, keeping first-seen order: {2, -1, 2,
    // 0} with slotCount 3 gives {2, 0}.
    std::vector<std::int32_t> listed;
    for (std::int32_t slot : shownSlots)
        if (slot >= 0 && slot < slotCount && std::find(listed.begin(), listed.end(), slot) == listed.end())
            listed.push_back(slot);
    std::int32_t tabOrder = 1;
    for (std::int32_t slot : listed) {
        for (std::int32_t firstId : firstIds) {
            ControlView* view = screen.FindView(firstId + slot);
            if (!view) continue;
            // The counter runs across all listed slots and ids and skips missing views, so two
            // slots of three existing controls get tab orders 1 to 6.
            view->Record().tabOrder = tabOrder++;
            // The `keepVisibilityOf` control still takes a tab order, but its visible and enabled
            // flags are left as they were.
            if (firstId == keepVisibilityOf) continue;
            view->Record().visible = 1;
            view->Record().enabled = 1;
        }
    }
    // This includes the `keepVisibilityOf` controls of unlisted slots, which are hidden like the
    // rest.
    for (std::int32_t slot = 0; slot < slotCount; ++slot) {
        if (std::find(listed.begin(), listed.end(), slot) != listed.end()) continue;
        for (std::int32_t firstId : firstIds) {
            if (ControlView* view = screen.FindView(firstId + slot)) {
                view->Record().visible = 0;
                view->Record().enabled = 0;
            }
        }
    }
    return listed;
}

bool SessionVariableValue(ScreenView& screen, const std::string& variable, std::string* value) {
    if (variable.empty()) return false;
    const std::string expanded = screen.Host().Expand(variable);
    // An expansion that returns the name unchanged counts as no value, and `*value` is then left
    // untouched.
    if (expanded == variable) return false;
    *value = expanded;
    return true;
}

int StackHeight(const std::vector<StackEntry>& stack) {
    int total = 0;
    // Each gap sits above its entry, so the first entry's gap counts too.
    for (const StackEntry& entry : stack) total += entry.gap + entry.height;
    return total;
}

bool FitStack(std::vector<StackEntry>& stack, int available, int minimumGap) {
    // Each round takes one pixel from every gap still above the minimum. With gaps 6 and 6, a
    // minimum of 4 and 3 pixels too many, the first round removes 2 and the second removes 2 more,
    // and the stack fits.
    while (StackHeight(stack) > available) {
        bool shrunk = false;
        for (StackEntry& entry : stack) {
            if (entry.gap > minimumGap) {
                --entry.gap;
                shrunk = true;
            }
        }
        if (!shrunk) break;
    }
    for (StackEntry& entry : stack) {
        if (entry.sharePercent <= 0) continue;
        // With 300 available and a 25 percent share, the entry may shrink to 75. An earlier entry
        // takes as much of the overshoot as it can before later entries are touched.
        const int floor = available * entry.sharePercent / 100;
        while (StackHeight(stack) > available && entry.height > floor) --entry.height;
    }
    return StackHeight(stack) <= available;
}

}  // namespace nb
