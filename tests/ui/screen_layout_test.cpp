/*
 * Checks where screen views place their controls. Each test builds a screen record, sets fields
 * such as banner style, shown slots or control visibility, and lays it out through the
 * ScreenLayout fixture. The fixture makes a popup canvas whose client area is 497 by 362 scaled to
 * the requested DPI, lays a ScreenView out over it and creates its control windows. Assertions
 * compare the rectangles the view holds, and in the license test also the real window rectangles,
 * with pixel counts worked out from margins and DPI. Each LayOut call replaces the fixture's
 * canvas and view, so a test that lays out a second screen copies what it needs from the first
 * view beforehand.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/screens/body_screen_types.h"
#include "core/screens/control_types.h"
#include "core/screens/control_factory.h"
#include "core/screens/custom_screen_type.h"
#include "core/screens/folder_screen_types.h"
#include "core/screens/screen_factory.h"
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
    // AdjustWindowRectEx grows the scaled client rectangle to the outer window size for this
    // style, so the canvas's client area is exactly 497 by 362 scaled. Layout runs before
    // CreateControls, so windows are created at positions that are already computed. Reassigning
    // view_ destroys the previous ScreenView, so a reference returned by an earlier call must not
    // be used after the next call.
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
    // FindView's result is dereferenced without a check, so the id must exist on the laid-out
    // screen.
    static RECT RectOf(ScreenView& view, std::int32_t id) { return view.FindView(id)->Rect(); }

    SessionScreenHost host_{*session};
    ScreenImages images_;
    unique_hwnd canvas_;
    std::unique_ptr<ScreenView> view_;
};

// The next-button label is far wider than a button, yet all four buttons get the same width of
// 109. That is (497 - 60) / 4 = 109.25 truncated, so the width is capped at a quarter of the
// space. Cancel (102) ends at 497 - 15 = 482, 100 ends at 363, 101 ends at 244, Help (103) starts
// at 15, and the footer takes the bottom 50 pixels.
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

// Each banner style carves a different body out of the 497 by 362 client area. With no banner the
// body is full width down to 311. A side banner takes the left 168 pixels and the body reaches
// 312. A top banner takes the top 64 pixels. The left offset of 7 is stored only in the no-banner
// slot, so only the no-banner case shifts the control area.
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
    // With the heading hidden, the body text must fill the whole control area instead of leaving
    // room above it.
    CWIZScreenStaticText screen;
    screen.FindControl(CWIZScreenStaticText::kHeadingId)->visible = 0;
    ScreenView& view = LayOut(screen);
    RECT body = RectOf(view, CWIZScreenStaticText::kBodyTextId);
    EXPECT_TRUE(::EqualRect(&body, &view.controlArea));
}

// A hidden label leaves no gap. Without label 212, bar 900 sits 5 pixels under label 211. Without
// label 211, label 212 moves up to 35 pixels under control 203.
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

// At 144 DPI every stored length is multiplied by 1.5 and half pixels round up: footer 50 → 75,
// button height 25 → 38, banner 63 → 95, right margin 15 → 23, client width 497 → 746. The font
// height rounds the same way: for example 13 → (39 + 1) / 2 = 20. The 96 DPI button rectangle and
// font are copied before the second LayOut because that call destroys the view at96 refers to.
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
    // Controls with ids below 200, hidden ones and zero-height ones are skipped. Each remaining
    // control must lie inside controlArea and must not intersect any control checked before it.
    // The second pass keeps only visible ChoiceButtonViews in Controls() order, so passing
    // shownIds checks that controls are created in the slot list's order, not in id order.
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

// Each case runs for both radio buttons and check boxes. The requested columns are limited: 6
// columns over 8 slots become 4. A list of more than 20 slots must be cut when it does not fit,
// whether laid out column by column (30 in 3 columns) or in a single column of 32. Distinct left
// edges count the columns actually used, and each row must be at least 19 pixels high.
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
            // The slots pointer aims into the concrete screen before ownership moves to the
            // unique_ptr. Moving a unique_ptr does not move the object, so the pointer stays valid
            // for the push_backs below.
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

// Slot 1 maps to id 605 and slot 0 to 604. Listing {1, 0} with 605 as the default must create 605
// first, check it, record "605" in %RadioSelection%, and place it in the leftmost column. Checking
// 604 afterwards clears 605, as in a single radio group.
TEST_F(ScreenLayout, RadioScreenShowsItsDefaultSelectionFirstWhenListedFirst) {
    CWIZScreenRadioButtons screen;
    screen.shownSlots = {1, 0};
    screen.defaultSelection = 605;
    ScreenView& view = LayOut(screen);
    ExpectChoicesLaidOut(view, {605, 604}, "reordered");
    EXPECT_TRUE(static_cast<RadioButtonView*>(view.FindView(605))->Checked());
    EXPECT_FALSE(static_cast<RadioButtonView*>(view.FindView(604))->Checked());
    EXPECT_EQ(session->sessionVariables.Get("%RadioSelection%"), "605");
    EXPECT_LT(RectOf(view, 605).left, RectOf(view, 604).left);  // row by row: 605 takes the first column

    // Checking one by script unchecks the rest of the group.
    static_cast<RadioButtonView*>(view.FindView(604))->SetChecked(true);
    EXPECT_FALSE(static_cast<RadioButtonView*>(view.FindView(605))->Checked());
}

// With no shown slots, only the four footer buttons and controls 203 and 204 stay visible. Control
// 204 stretches down to the bottom of the control area, and both it and 203 have a nonzero height.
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

// Every type, with some of its slots listed: each shown control lies inside
// the control area (footer buttons apart), no two of them overlap, and the
// ones that take the focus come in their tab order.
TEST_F(ScreenLayout, EveryTypeKeepsItsControlsInsideTheAreaApart) {
    struct Case {
        std::int32_t type;
        std::vector<std::int32_t> slots;
        std::vector<std::int32_t> mustShow;
    };
    const Case cases[] = {
        {kScreenStaticText, {}, {200, 300}},
        {kScreenScrollingText, {}, {400}},
        {kScreenInstallFolder, {}, {203, 211, 801, 110, 208, 207}},
        {kScreenSelectShortcutFolder, {}, {203, 211, 501, 600, 601}},
        {kScreenEditFields, {0, 1, 2}, {203, 211, 821, 121, 213, 823}},
        {kScreenLicenseAgreement, {}, {400, 602, 603}},
        {kScreenProgressBars, {}, {203, 211, 212, 900, 213, 901}},
        {kScreenRadioButtons, {0, 1, 2}, {203, 604, 605, 606}},
        {kScreenComboBoxes, {0, 1, 2, 3}, {211, 502, 214, 505}},
        {kScreenCheckBoxes, {0, 1}, {203, 204, 1300, 1301}},
        {kScreenScrollingTextProgress, {}, {203, 400}},
        {kScreenListBox, {}, {203, 1400}},
        {kScreenButtons, {0, 1, 2, 3, 4}, {121, 211, 125, 215}},
        {kScreenCustom, {}, {1600, 1300, 821}},
    };
    // Each screen type is made through the factory. Where it is one of the five slotted types, its
    // shownSlots list is set. The custom screen instead gets three controls, each with a
    // project-given rectangle: a group box enclosing a check box and an edit field.
    for (const Case& c : cases) {
        std::shared_ptr<CWIZScreenBase> screen = CreateScreenOfType(c.type);
        ASSERT_TRUE(screen) << c.type;
        if (auto* slotted = dynamic_cast<CWIZScreenEditFields*>(screen.get())) slotted->shownSlots = c.slots;
        if (auto* slotted = dynamic_cast<CWIZScreenRadioButtons*>(screen.get())) slotted->shownSlots = c.slots;
        if (auto* slotted = dynamic_cast<CWIZScreenComboBoxes*>(screen.get())) slotted->shownSlots = c.slots;
        if (auto* slotted = dynamic_cast<CWIZScreenCheckBoxes*>(screen.get())) slotted->shownSlots = c.slots;
        if (auto* slotted = dynamic_cast<CWIZScreenButtons*>(screen.get())) slotted->shownSlots = c.slots;
        if (auto* custom = dynamic_cast<CWIZScreenCustom*>(screen.get())) {
            const struct {
                std::int32_t type, id;
                ControlRect rect;
            } placed[] = {{kControlGroupBox, 1600, {20, 80, 470, 240}},
                          {kControlCheckBox, 1300, {35, 110, 450, 130}},
                          {kControlEditField, 821, {35, 150, 450, 172}}};
            for (const auto& p : placed) {
                auto control = CreateControlOfType(p.type);
                control->id = p.id;
                custom->controls.push_back(control);
                CCustomCtrlInfo info;
                info.controlId = p.id;
                info.rect = p.rect;
                custom->customControls.push_back(info);
            }
        }
        ScreenView& view = LayOut(*screen);
        const RECT area = view.controlArea;
        std::vector<const ControlView*> shown;
        for (const auto& control : view.Controls()) {
            const std::int32_t id = control->Id();
            // The footer buttons 100 to 103 have their own place below the control area and are
            // left out.
            if (!control->Record().visible || (id >= 100 && id <= 103)) continue;
            const RECT r = control->Rect();
            if (r.bottom <= r.top) continue;  // an empty text takes no room
            shown.push_back(control.get());
            if (c.type == kScreenCustom) continue;  // placed by the project
            // The license's do-not-agree radio reaches 5 pixels below the area.
            const LONG bottom = area.bottom + (c.type == kScreenLicenseAgreement && id == 603 ? 5 : 0);
            EXPECT_TRUE(r.left >= area.left && r.right <= area.right && r.top >= area.top && r.bottom <= bottom)
                << c.type << " control " << id;
        }
        for (std::int32_t id : c.mustShow) {
            const ControlView* control = view.FindView(id);
            EXPECT_TRUE(control && std::find(shown.begin(), shown.end(), control) != shown.end())
                << c.type << " shows " << id;
        }
        // Every pair of shown controls is compared once, so the loop is quadratic in their count.
        // Group box 1600 is exempt because it encloses the custom check box and edit field by
        // design.
        for (std::size_t i = 0; i < shown.size(); ++i) {
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                if (shown[i]->Id() == 1600 || shown[j]->Id() == 1600) continue;  // a frame holds others
                RECT overlap;
                const RECT a = shown[i]->Rect(), b = shown[j]->Rect();
                EXPECT_FALSE(::IntersectRect(&overlap, &a, &b))
                    << c.type << ": " << shown[i]->Id() << " and " << shown[j]->Id() << " overlap";
            }
        }
        // Walking Controls() in creation order, the tab order of visible controls that have
        // windows must never decrease. The -1000 start is only the floor the first such control is
        // compared against.
        std::int32_t lastTab = -1000;
        for (const auto& control : view.Controls()) {
            if (!control->Window() || !control->Record().visible) continue;
            EXPECT_GE(control->Record().tabOrder, lastTab) << c.type << " control " << control->Id();
            lastTab = control->Record().tabOrder;
        }
    }
}

// Every banner style, with and without control-area margins, at two DPIs:
// with h the control font's line height (at least 10), the do-not-agree
// radio spans from B + 3 - h to B + 5, the agree radio from 7 + h above
// that to 5 above it, and the text from the top to 5 above the agree radio.
// The footer buttons start below the lowest of them.
TEST_F(ScreenLayout, LicenseRadiosSitAtTheBottomOfTheControlArea) {
    struct Case {
        std::int32_t bannerStyle;
        int margin;  // every side of the control area
        int dpi;
    };
    const Case cases[] = {
        {kBannerNone, 0, 96},  {kBannerSide, 0, 96},  {kBannerTop, 0, 96},
        {kBannerNone, 10, 96}, {kBannerSide, 10, 96}, {kBannerTop, 10, 96},
        {kBannerNone, 0, 144}, {kBannerTop, 10, 144},
    };
    // The margin goes into every offsets entry, so it applies whichever entry the banner style
    // picks. For example, with area bottom B = 300 and h = 16, the do-not-agree radio spans 287 to
    // 305, the agree radio 264 to 282, and the text ends at 259.
    for (const Case& c : cases) {
        CWIZScreenLicenseAgreement screen;
        screen.bannerStyle = c.bannerStyle;
        for (CStyleControlAreaOffsets& offsets : screen.styleData.offsets)
            offsets.left = offsets.top = offsets.right = offsets.bottom = c.margin;
        ScreenView& view = LayOut(screen, c.dpi);
        const DpiScale scale(c.dpi);
        const RECT area = view.controlArea;
        TEXTMETRICA metrics{};
        {
            // The control font is selected into a memory DC only to read its line height, and the
            // previous object is selected back before the DC is released.
            unique_hdc dc(::CreateCompatibleDC(nullptr));
            HGDIOBJ old = ::SelectObject(dc.get(), view.ControlFont());
            ::GetTextMetricsA(dc.get(), &metrics);
            ::SelectObject(dc.get(), old);
        }
        const int h = std::max<int>(scale(10), metrics.tmHeight);
        const RECT disagree{area.left, area.bottom + scale(3) - h, area.right, area.bottom + scale(5)};
        const RECT agree{area.left, disagree.top - scale(7) - h, area.right, disagree.top - scale(5)};
        const RECT text{area.left, area.top, area.right, agree.top - scale(5)};
        const struct {
            std::int32_t id;
            RECT rect;
        } expected[] = {{603, disagree}, {602, agree}, {400, text}};
        for (const auto& e : expected) {
            const ControlView* control = view.FindView(e.id);
            ASSERT_TRUE(control && control->Window()) << e.id;
            RECT shown{};
            ::GetWindowRect(control->Window(), &shown);
            ::MapWindowPoints(nullptr, canvas_.get(), reinterpret_cast<POINT*>(&shown), 2);
            // Both the rectangle the view stores and the real window position, mapped from screen
            // into canvas client coordinates, must equal the expected one, so layout and created
            // windows cannot drift apart.
            for (const RECT& r : {control->Rect(), shown})
                EXPECT_TRUE(::EqualRect(&r, &e.rect))
                    << "banner " << c.bannerStyle << ", margin " << c.margin << ", " << c.dpi << " DPI: " << e.id
                    << " at " << r.left << "," << r.top << "-" << r.right << "," << r.bottom << ", not "
                    << e.rect.left << "," << e.rect.top << "-" << e.rect.right << "," << e.rect.bottom;
            EXPECT_TRUE(::GetWindowLongA(control->Window(), GWL_STYLE) & WS_VISIBLE) << e.id;
        }
        for (std::int32_t button : {100, 101, 102, 103})
            EXPECT_GT(RectOf(view, button).top, disagree.bottom) << c.bannerStyle << " footer button " << button;
    }
}

// By default each field gets its own full-width row ending with its "..." button. With two columns
// each, and the second field not starting a new row, both share one row. Hiding buttons 121 and
// 122 lets the fields reach the area's edges, and the two halves must match within 2 pixels. The
// `area` copied from the first layout is reused; the same screen type at the same DPI gives the
// same control area.
TEST_F(ScreenLayout, EditFieldRowsFollowTheirColumnsAndNewRows) {
    // With the defaults every field has a row of its own across the area.
    CWIZScreenEditFields own;
    own.shownSlots = {0, 1};
    ScreenView& view = LayOut(own);
    const RECT area = view.controlArea;
    EXPECT_EQ(RectOf(view, 821).left, area.left);
    EXPECT_EQ(RectOf(view, 822).left, area.left);
    EXPECT_GT(RectOf(view, 822).top, RectOf(view, 821).bottom);
    EXPECT_EQ(RectOf(view, 121).right, area.right);  // the "..." button ends the row

    // Two columns each, the second without a new row: one row, each in its half.
    CWIZScreenEditFields shared;
    shared.shownSlots = {0, 1};
    for (std::int32_t id : {821, 822}) {
        auto* field = static_cast<CWIZCtrlEditField*>(shared.FindControl(id));
        field->sizeColumns = 2;
        field->startNewRow = id == 821 ? 1 : 0;
    }
    for (std::int32_t id : {121, 122}) shared.FindControl(id)->visible = 0;
    ScreenView& halves = LayOut(shared);
    EXPECT_EQ(RectOf(halves, 821).top, RectOf(halves, 822).top);
    EXPECT_EQ(RectOf(halves, 821).left, area.left);
    EXPECT_GT(RectOf(halves, 822).left, RectOf(halves, 821).right);
    EXPECT_EQ(RectOf(halves, 822).right, area.right);
    EXPECT_NEAR(RectOf(halves, 821).right - area.left, area.right - RectOf(halves, 822).left, 2);
}

// The combo box and edit field show the current values of the session variables bound to them. The
// license screen's checked = 1 selects the do-not-agree radio 603, not 602.
TEST_F(ScreenLayout, FieldScreensShowTheValuesOfTheirSessionVariables) {
    session->sessionVariables.Set("%Picked%", "Typed by the user");
    session->sessionVariables.Set("%EditVar01%", "Ada");
    CWIZScreenComboBoxes combos;
    combos.shownSlots = {0};
    static_cast<CWIZCtrlComboBox*>(combos.FindControl(502))->variable = "%Picked%";
    ScreenView& comboView = LayOut(combos);
    EXPECT_EQ(comboView.FindView(502)->Text(), "Typed by the user");

    CWIZScreenEditFields fields;
    fields.shownSlots = {0};
    ScreenView& fieldView = LayOut(fields);
    EXPECT_EQ(fieldView.FindView(821)->Text(), "Ada");

    // The license screen checks the choice made last time.
    CWIZScreenLicenseAgreement license;
    license.checked = 1;
    ScreenView& licenseView = LayOut(license);
    EXPECT_FALSE(static_cast<RadioButtonView*>(licenseView.FindView(602))->Checked());
    EXPECT_TRUE(static_cast<RadioButtonView*>(licenseView.FindView(603))->Checked());
}

}  // namespace
}  // namespace nb::test
