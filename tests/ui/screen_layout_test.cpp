#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "core/screens/body_screen_types.h"
#include "core/screens/progress_screen_types.h"
#include "session/session_screen_host.h"
#include "session_fixture.h"
#include "sys/handle.h"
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

}  // namespace
}  // namespace nb::test
