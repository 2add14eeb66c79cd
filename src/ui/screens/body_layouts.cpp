// The screens built around one body control: static text, scrolling text,
// the license agreement, a list or a scrolling text between instructions,
// and custom screens that place their controls themselves.
#include <algorithm>

#include "core/screens/body_screen_types.h"
#include "core/screens/control_message.h"
#include "core/screens/control_types.h"
#include "core/screens/custom_screen_type.h"
#include "core/screens/progress_screen_types.h"
#include "ui/screens/choice_button_view.h"
#include "ui/screens/layout_support.h"
#include "ui/screens/screen_type_layouts.h"
#include "ui/screens/screen_view.h"

namespace nb {

// Heading at the top with its measured height, the body text below it; the
// body takes the whole area when the heading is hidden.
void LayoutStaticText(ScreenView& screen) {
    const RECT area = screen.controlArea;
    ControlView* heading = screen.FindView(CWIZScreenStaticText::kHeadingId);
    ControlView* body = screen.FindView(CWIZScreenStaticText::kBodyTextId);
    int bodyTop = area.top;
    if (Shown(heading)) {
        const int height = std::min<int>(MeasuredHeight(screen, *heading, Width(area)), Height(area));
        heading->SetRect(RECT{area.left, area.top, area.right, area.top + height});
        bodyTop = area.top + height + screen.Scale()(5);
    }
    Place(body, RECT{area.left, std::min<LONG>(bodyTop, area.bottom), area.right, area.bottom});
}

void LayoutScrollingText(ScreenView& screen) {
    Place(screen.FindView(CWIZScreenScrollingText::kScrollingTextId), screen.controlArea);
}

// The text above two radio buttons at the bottom: agree, then do not agree.
// The do-not-agree radio reaches 5 pixels below the control area's bottom,
// into the margin above the footer buttons, where no other control goes.
void LayoutLicenseAgreement(ScreenView& screen) {
    auto& record = static_cast<CWIZScreenLicenseAgreement&>(screen.Record());
    const RECT area = screen.controlArea;
    const DpiScale scale = screen.Scale();
    const int lineHeight = std::max(scale(10), screen.LineHeight(screen.ControlFont()));
    const int disagreeTop = area.bottom + scale(3) - lineHeight;
    const int agreeTop = disagreeTop - scale(7) - lineHeight;
    ControlView* agree = screen.FindView(CWIZScreenLicenseAgreement::kAgreeRadioId);
    ControlView* disagree = screen.FindView(CWIZScreenLicenseAgreement::kDisagreeRadioId);
    Place(disagree, RECT{area.left, disagreeTop, area.right, area.bottom + scale(5)});
    Place(agree, RECT{area.left, agreeTop, area.right, disagreeTop - scale(5)});
    Place(screen.FindView(CWIZScreenLicenseAgreement::kScrollingTextId),
          RECT{area.left, area.top, area.right, std::max<int>(area.top, agreeTop - scale(5))});
    // The choice the user made last time is checked again.
    for (ControlView* view : {agree, disagree}) {
        auto* radio = view ? dynamic_cast<CWIZCtrlRadioButton*>(&view->Record()) : nullptr;
        if (!radio) continue;
        radio->groupFirstId = CWIZScreenLicenseAgreement::kAgreeRadioId;
        radio->groupLastId = CWIZScreenLicenseAgreement::kDisagreeRadioId;
        radio->checked = (view == agree) == (record.checked == 0) ? 1 : 0;
    }
}

void LicenseAgreementMessage(ScreenView& screen, ControlMessage& message) {
    if (message.messageId != kCtrlMsgClick) return;
    if (message.controlId != CWIZScreenLicenseAgreement::kAgreeRadioId &&
        message.controlId != CWIZScreenLicenseAgreement::kDisagreeRadioId)
        return;
    auto* agree = dynamic_cast<RadioButtonView*>(screen.FindView(CWIZScreenLicenseAgreement::kAgreeRadioId));
    static_cast<CWIZScreenLicenseAgreement&>(screen.Record()).checked = agree && agree->Checked() ? 0 : 1;
}

// Top instructions, the body control (list box or scrolling text), bottom
// instructions. The body keeps at least half the area: the taller text (both
// when equal) gives way a pixel at a time until it does.
void LayoutBetweenInstructions(ScreenView& screen) {
    const RECT area = screen.controlArea;
    const DpiScale scale = screen.Scale();
    TurnOffPrefix(screen, kTopInstructionsId);
    TurnOffPrefix(screen, kBottomInstructionsId);
    ControlView* top = screen.FindView(kTopInstructionsId);
    ControlView* bottom = screen.FindView(kBottomInstructionsId);
    ControlView* body = screen.FindView(CWIZScreenListBox::kListBoxId);
    if (!body) body = screen.FindView(CWIZScreenScrollingTextProgress::kScrollingTextId);
    int topHeight = Shown(top) ? MeasuredHeight(screen, *top, Width(area)) : 0;
    int bottomHeight = Shown(bottom) ? MeasuredHeight(screen, *bottom, Width(area)) : 0;
    const int half = Height(area) / 2;
    while (topHeight + bottomHeight + half + scale(10) > Height(area) && (topHeight > 0 || bottomHeight > 0)) {
        if (topHeight == bottomHeight) {
            --topHeight;
            --bottomHeight;
        } else if (topHeight > bottomHeight) {
            --topHeight;
        } else {
            --bottomHeight;
        }
    }
    Place(top, RECT{area.left, area.top, area.right, area.top + topHeight});
    Place(bottom, RECT{area.left, area.bottom - bottomHeight, area.right, area.bottom});
    const int bodyTop = area.top + topHeight + (topHeight > 0 ? scale(5) : 0);
    const int bodyBottom = area.bottom - bottomHeight - (bottomHeight > 0 ? scale(5) : 0);
    Place(body, RECT{area.left, bodyTop, area.right, std::max(bodyTop, bodyBottom)});
}

// Each control named in the screen's custom-control list goes where the list
// says, taking the tab orders in list order.
void LayoutCustom(ScreenView& screen) {
    auto& record = static_cast<CWIZScreenCustom&>(screen.Record());
    const DpiScale scale = screen.Scale();
    std::int32_t tabOrder = 1;
    for (const CCustomCtrlInfo& info : record.customControls) {
        ControlView* view = screen.FindView(info.controlId);
        if (!view) continue;
        view->Record().tabOrder = tabOrder++;
        view->SetRect(RECT{scale(info.rect.left), scale(info.rect.top), scale(info.rect.right), scale(info.rect.bottom)});
    }
    for (const auto& view : screen.Controls()) {
        if (auto* radio = dynamic_cast<CWIZCtrlRadioButton*>(&view->Record())) {
            radio->groupFirstId = 604;
            radio->groupLastId = 635;
        }
    }
}

}  // namespace nb
