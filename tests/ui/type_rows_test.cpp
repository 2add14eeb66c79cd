// The screens' rows beside the core's tables: each view and layout row is
// keyed by a control kind or screen type the core lists, and a kind and a
// type that exist only in this test (a class and a row each, nothing else)
// get their view and their layout.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "core/screens/control_factory.h"
#include "core/screens/control_types.h"
#include "core/screens/custom_screen_type.h"
#include "core/screens/screen_factory.h"
#include "core/screens/screen_families.h"
#include "session/session_screen_host.h"
#include "session_fixture.h"
#include "sys/handle.h"
#include "ui/screens/control_view.h"
#include "ui/screens/screen_images.h"
#include "ui/screens/screen_layouts.h"
#include "ui/screens/screen_view.h"

namespace nb::test {
namespace {

// A control kind of this test only, drawn by its view.
class CTestMeterCtrl : public CWIZCtrlBase {
public:
    static constexpr const char* kClassName = "CTestMeterCtrl";
    static constexpr std::int32_t kTypeCode = 91;
    CTestMeterCtrl() : CWIZCtrlBase(kTypeCode) {}
    const char* ClassName() const override { return kClassName; }
};

class MeterView : public ControlView {
public:
    using ControlView::ControlView;
    bool CreateWindowFor(HWND) override { return true; }
};

// A screen type of this test only: a label that its layout puts in the
// control area's top left corner, and a click on it noted.
class CTestMeterScreen : public CWIZScreenNavigateBtnsBase {
public:
    static constexpr const char* kClassName = "CTestMeterScreen";
    static constexpr std::int32_t kTypeCode = 991;
    static constexpr std::int32_t kLabelId = 2100;
    CTestMeterScreen() : CWIZScreenNavigateBtnsBase(kDeferredReset) { Reset(); }
    const char* ClassName() const override { return kClassName; }
    void Reset() override {
        CWIZScreenNavigateBtnsBase::Reset();
        type = kTypeCode;
        AddControl<CWIZCtrlStaticText>(kLabelId, 0);
    }

    int clicks = 0;
};

void LayoutMeterScreen(ScreenView& screen) {
    const RECT area = screen.controlArea;
    screen.FindView(CTestMeterScreen::kLabelId)->SetRect(RECT{area.left, area.top, area.left + 50, area.top + 20});
}

void MeterScreenMessage(ScreenView& screen, ControlMessage& message) {
    if (message.controlId == CTestMeterScreen::kLabelId) ++static_cast<CTestMeterScreen&>(screen.Record()).clicks;
}

// The rows: all the screens need of the new kind and type.
constexpr ControlViewRow kTestControlViews[] = {ControlViewRowOf<CTestMeterCtrl, MeterView>()};
constexpr ScreenLayoutRow kTestScreenLayouts[] = {
    {CTestMeterScreen::kTypeCode, LayoutMeterScreen, MeterScreenMessage},
};

class TypeRows : public SessionFixture {
protected:
    ScreenView& LayOut(CWIZScreenBase& screen) {
        canvas_.reset(::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 497, 362, nullptr, nullptr, nullptr,
                                        nullptr));
        view_ = std::make_unique<ScreenView>(screen, host_, images_, DpiScale(96));
        view_->Layout(canvas_.get());
        return *view_;
    }

    SessionScreenHost host_{*session};
    ScreenImages images_;
    unique_hwnd canvas_;
    std::unique_ptr<ScreenView> view_;
};

TEST_F(TypeRows, EveryViewAndLayoutRowNamesAKindOrTypeOfTheCore) {
    for (const ControlViewRow& row : ControlViews())
        EXPECT_NE(FindTypeRow(ControlKinds(), row.typeCode), nullptr) << row.typeCode;
    for (const ScreenLayoutRow& row : ScreenLayouts())
        EXPECT_NE(FindTypeRow(ScreenTypes(), row.typeCode), nullptr) << row.typeCode;
}

TEST_F(TypeRows, EveryControlKindOfTheCoreGetsAView) {
    CWIZScreenCustom screen;
    ScreenView& view = LayOut(screen);
    for (const auto& kind : ControlKinds()) {
        const std::shared_ptr<CWIZCtrlBase> record = CreateControlOfType(kind.typeCode);
        const std::unique_ptr<ControlView> made = MakeControlView(view, *record);
        ASSERT_NE(made, nullptr) << kind.className;
        EXPECT_EQ(&made->Record(), record.get()) << kind.className;
    }
}

TEST_F(TypeRows, AControlKindAddedByAClassAndARowGetsItsView) {
    CWIZScreenCustom screen;
    ScreenView& view = LayOut(screen);
    CTestMeterCtrl meter;
    const std::unique_ptr<ControlView> made = MakeControlView(view, meter, kTestControlViews);
    ASSERT_NE(dynamic_cast<MeterView*>(made.get()), nullptr);
    EXPECT_EQ(&made->Record(), &meter);
    // The product's table does not show it.
    EXPECT_EQ(MakeControlView(view, meter), nullptr);
}

TEST_F(TypeRows, AScreenTypeAddedByAClassAndARowGetsItsLayoutAndMessages) {
    CTestMeterScreen screen;
    ScreenView& view = LayOut(screen);
    ControlView* label = view.FindView(CTestMeterScreen::kLabelId);
    ASSERT_NE(label, nullptr);
    const RECT area = view.controlArea;
    // Without its row the label stays where its record puts it.
    EXPECT_EQ(label->Rect().right - label->Rect().left, 0);

    LayoutScreenType(view, kTestScreenLayouts);
    EXPECT_EQ(label->Rect().left, area.left);
    EXPECT_EQ(label->Rect().top, area.top);
    EXPECT_EQ(label->Rect().right, area.left + 50);
    EXPECT_EQ(label->Rect().bottom, area.top + 20);

    ControlMessage message;
    message.controlId = CTestMeterScreen::kLabelId;
    message.messageId = kCtrlMsgClick;
    ScreenTypeControlMessage(view, message);
    EXPECT_EQ(screen.clicks, 0);
    ScreenTypeControlMessage(view, message, kTestScreenLayouts);
    EXPECT_EQ(screen.clicks, 1);
}

}  // namespace
}  // namespace nb::test
