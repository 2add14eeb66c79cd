#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/screens/body_screen_types.h"
#include "core/screens/control_types.h"
#include "core/screens/progress_screen_types.h"
#include "core/screens/slot_screen_types.h"
#include "session/session_screen_host.h"
#include "session_fixture.h"
#include "sys/handle.h"
#include "ui/screens/choice_button_view.h"
#include "ui/screens/screen_images.h"
#include "ui/screens/screen_view.h"

namespace nb::test {
namespace {

// A screen laid out over a window with the default client size, at 96 DPI
// unless asked otherwise, with its control windows made.
class ScreenLayout : public SessionFixture {
protected:
    ScreenView& LayOut(CWIZScreenBase& screen, int dpi = 96) {
        const DpiScale scale(dpi);
        RECT frame{0, 0, scale(497), scale(362)};
        ::AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION, FALSE, 0);
        canvas_.reset(::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_CAPTION, 0, 0, frame.right - frame.left,
                                        frame.bottom - frame.top, nullptr, nullptr, nullptr, nullptr));
        view_ = std::make_unique<ScreenView>(screen, host_, images_, scale);
        view_->Layout(canvas_.get());
        view_->CreateControls();
        return *view_;
    }
    static RECT RectOf(ScreenView& view, std::int32_t id) { return view.FindView(id)->Rect(); }

    SessionScreenHost host_{*setup};
    ScreenImages images_;
    unique_hwnd canvas_;
    std::unique_ptr<ScreenView> view_;
};

TEST_F(ScreenLayout, FooterButtonsShareTheWidthOfTheWidestText) {
    CWIZScreenStaticText screen;
    screen.messageTables.emplace_back();
    screen.messageTables[0].language.primary = 9;
    screen.messageTables[0].language.isDefault = 1;
    screen.messageTables[0].messages.emplace_back("IDS_CTRL_BUTTON_NEXT",
                                                  "A label far too long for any footer button at all");
    screen.Language().SetLanguage(9, {});
    ScreenView& view = LayOut(screen);
    // (497 - 60) / 4 pixels each, Cancel 15 pixels from the right edge and
    // the others 10 apart; Help on the left.
    for (std::int32_t id : {100, 101, 102, 103}) EXPECT_EQ(RectOf(view, id).right - RectOf(view, id).left, 109) << id;
    EXPECT_EQ(RectOf(view, 102).right, 482);
    EXPECT_EQ(RectOf(view, 100).right, 482 - 109 - 10);
    EXPECT_EQ(RectOf(view, 101).right, 482 - 2 * (109 + 10));
    EXPECT_EQ(RectOf(view, 103).left, 15);
    EXPECT_EQ(RectOf(view, 100).bottom - RectOf(view, 100).top, 25);
    EXPECT_EQ(view.footerRect.top, 362 - 50);
}

TEST_F(ScreenLayout, BannerStylesShapeTheBody) {
    struct Case {
        std::int32_t bannerStyle;
        RECT body;
    };
    const Case cases[] = {
        {kBannerNone, {0, 0, 497, 362 - 51}},
        {kBannerSide, {168, 0, 497, 362 - 50}},
        {kBannerTop, {0, 64, 497, 362 - 51}},
    };
    for (const Case& c : cases) {
        CWIZScreenStaticText screen;
        screen.bannerStyle = c.bannerStyle;
        screen.styleData.offsets[kOffsetsForNoBanner] = CStyleControlAreaOffsets(kOffsetsForNoBanner);
        screen.styleData.offsets[kOffsetsForNoBanner].left = 7;
        ScreenView& view = LayOut(screen);
        EXPECT_TRUE(::EqualRect(&view.bodyRect, &c.body)) << c.bannerStyle;
        // The heading is hidden: the body text takes the whole control area.
        const int expectedLeft = c.body.left + (c.bannerStyle == kBannerNone ? 7 : 0);
        EXPECT_EQ(view.controlArea.left, expectedLeft) << c.bannerStyle;
    }
    CWIZScreenStaticText screen;
    screen.FindControl(CWIZScreenStaticText::kHeadingId)->visible = 0;
    ScreenView& view = LayOut(screen);
    RECT body = RectOf(view, CWIZScreenStaticText::kBodyTextId);
    EXPECT_TRUE(::EqualRect(&body, &view.controlArea));
}

TEST_F(ScreenLayout, HiddenProgressLabelsTakeNoRoom) {
    CWIZScreenProgressBars withoutSecondLabel;
    withoutSecondLabel.FindControl(212)->visible = 0;
    ScreenView& first = LayOut(withoutSecondLabel);
    EXPECT_EQ(RectOf(first, 900).top, RectOf(first, 211).bottom + 5);

    CWIZScreenProgressBars withoutFirstLabel;
    withoutFirstLabel.FindControl(211)->visible = 0;
    ScreenView& second = LayOut(withoutFirstLabel);
    EXPECT_EQ(RectOf(second, 212).top, RectOf(second, 203).bottom + 35);
    // Every bar is a line of the control font and 4 pixels high.
    EXPECT_GT(RectOf(second, 901).bottom - RectOf(second, 901).top, 4);
    EXPECT_LE(RectOf(second, 901).bottom, second.controlArea.bottom);
}

TEST_F(ScreenLayout, StoredLengthsFollowTheDisplayDpi) {
    CWIZScreenStaticText normal;
    ScreenView& at96 = LayOut(normal, 96);
    const RECT next96 = RectOf(at96, 100);
    LOGFONTA font96{};
    ::GetObjectA(at96.ControlFont(), sizeof font96, &font96);

    CWIZScreenStaticText large;
    ScreenView& at144 = LayOut(large, 144);
    const RECT next144 = RectOf(at144, 100);
    LOGFONTA font144{};
    ::GetObjectA(at144.ControlFont(), sizeof font144, &font144);

    EXPECT_EQ(at144.footerRect.bottom - at144.footerRect.top, 75);
    EXPECT_EQ(next144.bottom - next144.top, 38);
    EXPECT_EQ(at144.bannerRect.bottom, 95);  // 63 pixels at 96 DPI
    EXPECT_EQ(RectOf(at144, 102).right, 746 - 23);  // 15 pixels at 96 DPI
    EXPECT_GE(next144.right - next144.left, (next96.right - next96.left) * 3 / 2 - 1);
    EXPECT_EQ(std::abs(font144.lfHeight), (std::abs(font96.lfHeight) * 3 + 1) / 2);
}

// The shown controls of the screen's own area: inside it, apart from each
// other, and created in the order the slot list gives.
void ExpectChoicesLaidOut(ScreenView& view, const std::vector<std::int32_t>& shownIds, const std::string& label) {
    std::vector<RECT> rects;
    for (const auto& control : view.Controls()) {
        const std::int32_t id = control->Id();
        if (!control->Record().visible || id < 200) continue;  // the footer buttons have their own place
        const RECT rect = control->Rect();
        if (rect.bottom == rect.top) continue;  // an empty text takes no room
        EXPECT_GE(rect.left, view.controlArea.left) << label << " " << id;
        EXPECT_GE(rect.top, view.controlArea.top) << label << " " << id;
        EXPECT_LE(rect.right, view.controlArea.right) << label << " " << id;
        EXPECT_LE(rect.bottom, view.controlArea.bottom) << label << " " << id;
        for (const RECT& other : rects) {
            RECT overlap;
            EXPECT_FALSE(::IntersectRect(&overlap, &rect, &other)) << label << " " << id;
        }
        rects.push_back(rect);
    }
    std::vector<std::int32_t> order;
    for (const auto& control : view.Controls())
        if (dynamic_cast<ChoiceButtonView*>(control.get()) && control->Record().visible) order.push_back(control->Id());
    EXPECT_EQ(order, shownIds) << label;
}

TEST_F(ScreenLayout, RadioAndCheckBoxColumns) {
    struct Case {
        const char* label;
        std::int32_t columns;
        std::int32_t distribute;
        int slotCount;
        int expectedColumns;
    };
    const Case cases[] = {
        {"six columns become four", 6, 1, 8, 4},
        {"two columns row by row", 2, 1, 5, 2},
        {"column by column", 3, 0, 30, 3},
        {"one column cut at the bottom", 1, 1, 32, 1},
    };
    for (const Case& c : cases) {
        for (bool radio : {true, false}) {
            const std::string label = std::string(c.label) + (radio ? " (radio)" : " (check)");
            std::unique_ptr<CWIZScreenBase> screen;
            std::vector<std::int32_t>* slots;
            std::int32_t firstId;
            if (radio) {
                auto radios = std::make_unique<CWIZScreenRadioButtons>();
                radios->columns = c.columns;
                radios->distribute = c.distribute;
                slots = &radios->shownSlots;
                firstId = CWIZScreenRadioButtons::kFirstRadioId;
                screen = std::move(radios);
            } else {
                auto boxes = std::make_unique<CWIZScreenCheckBoxes>();
                boxes->columns = c.columns;
                boxes->distribute = c.distribute;
                slots = &boxes->shownSlots;
                firstId = CWIZScreenCheckBoxes::kFirstCheckBoxId;
                screen = std::move(boxes);
            }
            for (int slot = 0; slot < c.slotCount; ++slot) slots->push_back(slot);
            ScreenView& view = LayOut(*screen);
            std::set<LONG> lefts;
            std::vector<std::int32_t> shown;
            for (int slot = 0; slot < c.slotCount; ++slot) {
                ControlView* control = view.FindView(firstId + slot);
                if (!control->Record().visible) continue;
                shown.push_back(firstId + slot);
                lefts.insert(control->Rect().left);
                EXPECT_GE(control->Rect().bottom - control->Rect().top, 10 + 9) << label;
            }
            EXPECT_EQ(static_cast<int>(lefts.size()), c.expectedColumns) << label;
            EXPECT_FALSE(shown.empty()) << label;
            if (c.slotCount > 20) {
                EXPECT_LT(shown.size(), static_cast<std::size_t>(c.slotCount)) << label;
            }
            // Unlisted slots are hidden and disabled.
            if (c.slotCount < 32) {
                EXPECT_FALSE(view.FindView(firstId + 31)->Record().visible) << label;
                EXPECT_FALSE(view.FindView(firstId + 31)->Record().enabled) << label;
            }
            ExpectChoicesLaidOut(view, shown, label);
            // The instructions come first, the first row 10 pixels below them.
            EXPECT_EQ(view.FindView(firstId)->Rect().top, RectOf(view, kTopInstructionsId).bottom + 15) << label;
        }
    }
}

TEST_F(ScreenLayout, RadioScreenShowsItsDefaultSelectionFirstWhenListedFirst) {
    CWIZScreenRadioButtons screen;
    screen.shownSlots = {1, 0};
    screen.defaultSelection = 605;
    ScreenView& view = LayOut(screen);
    ExpectChoicesLaidOut(view, {605, 604}, "reordered");
    EXPECT_TRUE(static_cast<RadioButtonView*>(view.FindView(605))->Checked());
    EXPECT_FALSE(static_cast<RadioButtonView*>(view.FindView(604))->Checked());
    EXPECT_EQ(setup->sessionVariables.Get("%RadioSelection%"), "605");
    EXPECT_LT(RectOf(view, 605).left, RectOf(view, 604).left);  // row by row: 605 takes the first column

    // Checking one by script unchecks the rest of the group.
    static_cast<RadioButtonView*>(view.FindView(604))->SetChecked(true);
    EXPECT_FALSE(static_cast<RadioButtonView*>(view.FindView(605))->Checked());
}

TEST_F(ScreenLayout, CheckBoxScreenWithoutBoxesShowsItsInstructionsOnly) {
    CWIZScreenCheckBoxes screen;
    ScreenView& view = LayOut(screen);
    std::vector<std::int32_t> visible;
    for (const auto& control : view.Controls())
        if (control->Record().visible) visible.push_back(control->Id());
    std::sort(visible.begin(), visible.end());
    EXPECT_EQ(visible, (std::vector<std::int32_t>{100, 101, 102, 103, 203, 204}));
    EXPECT_EQ(RectOf(view, 204).bottom, view.controlArea.bottom);
    EXPECT_GT(RectOf(view, 204).bottom - RectOf(view, 204).top, 0);
    EXPECT_GT(RectOf(view, 203).bottom - RectOf(view, 203).top, 0);
}

}  // namespace
}  // namespace nb::test
