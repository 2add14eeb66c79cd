/*
 * Lays out and runs the screen on display. Layout splits the canvas into banner, body and footer
 * by the screen's banner style, derives the control area from the style's offsets, and makes the
 * fonts. It then builds one view per control record in tab order, places the footer buttons, lets
 * the screen type place its own controls, and sorts the views by tab order again. CreateControls
 * and the keyboard moves need the canvas that Layout stores, so Layout must run first. Control
 * messages go first to the screen type, then to the footer buttons' events, and only what is still
 * unhandled reaches "On Ctrl Message".
 */
#include "ui/screens/screen_view.h"

#include <algorithm>

#include "core/screens/screen_families.h"
#include "core/screens/screen_texts.h"
#include "ui/screens/button_view.h"
#include "ui/screens/choice_button_view.h"
#include "ui/screens/screen_host.h"
#include "ui/screens/screen_images.h"
#include "ui/screens/screen_layouts.h"
#include "ui/screens/style_fonts.h"

namespace nb {

namespace {

// Stored lengths of the screen layout, in pixels at 96 DPI.
constexpr int kFooterHeight = 50;
constexpr int kSideBannerWidth = 167;
constexpr int kTopBannerHeight = 63;
constexpr int kFooterButtonHeight = 25;
// LayoutFooterButtons never makes footer buttons narrower than this, after scaling.
constexpr int kFooterButtonMinWidth = 90;
constexpr int kFooterMargin = 15;
constexpr int kFooterGap = 10;

int Width(const RECT& rect) { return rect.right - rect.left; }
int Height(const RECT& rect) { return rect.bottom - rect.top; }

// Radio buttons that screen types make take ids in this range.
constexpr std::int32_t kFirstRadioButtonId = 600;
// Tab scans ids 600 through 635 inclusive, lowest first, when it looks for the checked radio
// button to enter a run at.
constexpr std::int32_t kLastRadioButtonId = 635;

// Takes every id from the Next button's id through the Help button's id. UpdateDefaultButton lets
// a focused button keep the default look only when its id is in this range.
bool IsNavigationButtonId(std::int32_t id) { return id >= kFooterNextButtonId && id <= kFooterHelpButtonId; }

}  // namespace

// The screen, host and images are held by reference, so they must outlive the view. The colours
// are built from the screen's style data.
ScreenView::ScreenView(CWIZScreenBase& screen, ScreenHost& host, const ScreenImages& images, DpiScale scale)
    : screen_(screen), host_(host), images_(images), scale_(scale), colours_(screen.styleData) {}

ScreenView::~ScreenView() = default;

// A screen counts as a progress screen by its dynamic type alone; Layout and OnControlMessage both
// depend on this test.
bool ScreenView::IsProgressScreen() const { return dynamic_cast<const CWIZProgressScreenBase*>(&screen_) != nullptr; }

// Lookup order: the language's table first, then the screen type's default text, and otherwise the
// string id itself. For example, an unknown "IDS_X" with no default shows as "IDS_X". Whichever
// text wins is then expanded by the host.
std::string ScreenView::Text(const std::string& stringId) const {
    std::string text;
    if (!screen_.Language().TryGetText(stringId, &text) && !DefaultScreenText(screen_.type, stringId, &text))
        text = stringId;
    return host_.Expand(text);
}

std::string ScreenView::ControlText(const CWIZCtrlBase& control) const {
    const std::string stringId = ControlStringId(screen_.type, control);
    // A control with no string id gets empty text without any lookup or expansion.
    return stringId.empty() ? std::string() : Text(stringId);
}

// A linear search that returns the first view with the id in views_ order, or null when there is
// none.
ControlView* ScreenView::FindView(std::int32_t controlId) const {
    for (const auto& view : views_)
        if (view->Id() == controlId) return view.get();
    return nullptr;
}

// The window is first mapped through ControlView::ControlWindowOf; when that yields nothing, no
// view matches.
ControlView* ScreenView::FindViewByWindow(HWND window) const {
    window = ControlView::ControlWindowOf(canvas_, window);
    if (!window) return nullptr;
    for (const auto& view : views_)
        if (view->Window() == window) return view.get();
    return nullptr;
}

RECT ScreenView::MeasureText(HFONT font, const std::string& text, int width, UINT format) const {
    // The width is raised to at least 1. A failed DC leaves this zero-height rectangle as the
    // result.
    RECT rect{0, 0, std::max(1, width), 0};
    // The memory DC is made on first use and kept for later calls, so a whole layout's
    // measurements share one DC.
    if (!measureDc_) measureDc_.reset(::CreateCompatibleDC(nullptr));
    HDC dc = measureDc_.get();
    if (!dc) return rect;
    // With no font given, the stock GUI font is measured.
    SelectedObject selected(dc, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    ::DrawTextA(dc, text.c_str(), -1, &rect, format | DT_CALCRECT);
    return rect;
}

int ScreenView::MeasureTextHeight(HFONT font, const std::string& text, int width, bool prefix) const {
    // Empty text is 0 high without any measuring. With prefix false, DT_NOPREFIX is added so an
    // '&' is measured as a character.
    if (text.empty()) return 0;
    return Height(MeasureText(font, text, width, DT_WORDBREAK | DT_EXPANDTABS | (prefix ? 0u : DT_NOPREFIX)));
}

// The height of one line is found by measuring "||" on a single line in a width wide enough for
// it.
int ScreenView::LineHeight(HFONT font) const { return Height(MeasureText(font, "||", 1000, DT_SINGLELINE)); }

void ScreenView::Layout(HWND canvas) {
    // When the canvas is not a window, nothing is changed and the earlier layout stays.
    if (!::IsWindow(canvas)) return;
    canvas_ = canvas;
    // Focus is cleared because the views that held it are rebuilt below.
    focusControl_ = nullptr;
    rtl_ = screen_.Language().RightToLeft() != 0;
    const CStyleData& style = screen_.styleData;

    ::GetClientRect(canvas, &screenRect);
    // A non-zero style width or height replaces the client size after scaling; zero keeps the
    // client's own size.
    if (style.screenWidth != 0) screenRect.right = screenRect.left + scale_(style.screenWidth);
    if (style.screenHeight != 0) screenRect.bottom = screenRect.top + scale_(style.screenHeight);

    footerRect = screenRect;
    // The footer is the bottom 50 pixels of the screen (scaled). For a 360 high screen at 96 DPI,
    // it spans 310 to 360.
    footerRect.top = footerRect.bottom - scale_(kFooterHeight);
    bannerRect = RECT{};
    bodyRect = screenRect;
    int offsetsKind = kOffsetsForNoBanner;
    switch (screen_.bannerStyle) {
    case kBannerSide:
        // The side banner runs from the top down to the footer, 167 wide. The body starts one
        // pixel past the banner (x = 168) and ends at the footer's top.
        bannerRect = RECT{screenRect.left, screenRect.top, screenRect.left + scale_(kSideBannerWidth), footerRect.top};
        bodyRect = RECT{screenRect.left + scale_(kSideBannerWidth + 1), screenRect.top, screenRect.right, footerRect.top};
        offsetsKind = kOffsetsForSideBanner;
        break;
    case kBannerTop:
        bannerRect = RECT{screenRect.left, screenRect.top, screenRect.right, screenRect.top + scale_(kTopBannerHeight)};
        // With the 360 high example, the top banner is 0 to 63 and the body runs from 64 to 309,
        // leaving one pixel above the footer.
        bodyRect = RECT{screenRect.left, screenRect.top + scale_(kTopBannerHeight + 1), screenRect.right,
                        screenRect.bottom - scale_(kFooterHeight + 1)};
        offsetsKind = kOffsetsForTopBanner;
        break;
    default:
        // With no banner, the body keeps the screen's top and stops at 309 in the same example.
        bodyRect.bottom = screenRect.bottom - scale_(kFooterHeight + 1);
        break;
    }
    // The banner style picks which of the style's offset sets shrinks the body into the control
    // area, each edge scaled.
    const CStyleControlAreaOffsets& offsets = style.offsets[offsetsKind];
    controlArea = RECT{bodyRect.left + scale_(offsets.left), bodyRect.top + scale_(offsets.top),
                       bodyRect.right - scale_(offsets.right), bodyRect.bottom - scale_(offsets.bottom)};

    const bool systemCharset = host_.GlobalFlag("_UseSystemCharacterSet");
    titleFont_ = CreateStyleFont(style, kFontTitle, scale_, systemCharset, FW_BOLD);
    subtitleFont_ = CreateStyleFont(style, kFontSubtitle, scale_, systemCharset);
    controlFont_ = CreateStyleFont(style, kFontControls, scale_, systemCharset);
    headingFont_ = CreateStyleFont(style, kFontHeadingText, scale_, systemCharset, FW_BOLD, 14);
    bodyFont_ = CreateStyleFont(style, kFontBodyText, scale_, systemCharset);

    // Views in tab order; equal tab orders keep their stored order.
    std::vector<CWIZCtrlBase*> ordered;
    for (const auto& control : screen_.controls) ordered.push_back(control.get());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const CWIZCtrlBase* a, const CWIZCtrlBase* b) { return a->tabOrder < b->tabOrder; });
    // Old views are dropped so that Layout can run again on the same screen.
    views_.clear();
    for (CWIZCtrlBase* control : ordered) {
        std::unique_ptr<ControlView> view = MakeControlView(*this, *control);
        // Control records that get no view are left out of views_ entirely.
        if (!view) continue;
        view->SetText(ControlText(*control));
        const ControlRect& stored = control->rect;
        // Each stored edge is scaled on its own. The footer buttons and the screen type may
        // replace these rectangles below.
        view->SetRect(RECT{scale_(stored.left), scale_(stored.top), scale_(stored.right), scale_(stored.bottom)});
        views_.push_back(std::move(view));
    }
    // The footer buttons are placed before the screen type's layout runs, so the type sees their
    // final rectangles.
    LayoutFooterButtons();
    LayoutScreenType(*this);
    // Screen types hand out tab orders as they lay their slots out.
    std::stable_sort(views_.begin(), views_.end(), [](const auto& a, const auto& b) {
        return a->Record().tabOrder < b->Record().tabOrder;
    });
    // A progress screen is marked to start its work; see the note on preloading in the header.
    workPending = IsProgressScreen();
}

void ScreenView::LayoutFooterButtons() {
    // Only screens with navigation buttons measure and place Next, Back and Help; every other
    // screen handles Cancel only.
    const bool navigation = dynamic_cast<const CWIZScreenNavigateBtnsBase*>(&screen_) != nullptr;
    const int borders = 2 * ::GetSystemMetrics(SM_CYBORDER);
    // A button's width is its wrapped text width in the control font, plus both borders and 20
    // scaled pixels of padding.
    auto textWidth = [&](ControlView* view) {
        return Width(MeasureText(controlFont_.get(), view->Text(), Width(footerRect), DT_WORDBREAK)) + borders +
               scale_(20);
    };
    int width = 0;
    const std::int32_t measured[] = {kFooterCancelButtonId, kFooterNextButtonId, kFooterBackButtonId,
                                     kFooterHelpButtonId};
    for (std::int32_t id : measured)
        if (ControlView* view = FindView(id); view && (navigation || id == kFooterCancelButtonId))
            width = std::max(width, textWidth(view));
    const int minimum = scale_(kFooterButtonMinWidth);
    // All placed buttons share one width: the minimum when the widest text is narrower, otherwise
    // capped at a quarter of the footer width less 60. With a 500 wide footer and a 120 wide text,
    // the width becomes (500-60)/4 = 110.
    width = width <= minimum - 1 ? minimum : std::min(width, (Width(footerRect) - scale_(60)) / 4);
    const int height = scale_(kFooterButtonHeight);
    // The buttons are centred vertically. A 50 high footer with 25 high buttons puts their top 12
    // pixels below the footer's top.
    const int top = footerRect.top + (Height(footerRect) - height) / 2;

    int right = footerRect.right - scale_(kFooterMargin);
    // Buttons are placed from the right edge leftward. A missing Cancel still reserves its slot,
    // but a missing Next or Back does not. At scale 1 with the footer's right at 500 and width 90,
    // Cancel spans 395-485, Next 295-385 and Back 195-285.
    auto place = [&](std::int32_t id) {
        if (ControlView* view = FindView(id)) {
            view->SetRect(RECT{right - width, top, right, top + height});
            right -= width + scale_(kFooterGap);
        } else if (id == kFooterCancelButtonId) {
            right -= width + scale_(kFooterGap);
        }
    };
    place(kFooterCancelButtonId);
    if (!navigation) return;
    place(kFooterNextButtonId);
    place(kFooterBackButtonId);
    // Help sits alone at the left margin, the same size as the others.
    if (ControlView* help = FindView(kFooterHelpButtonId)) {
        const int left = footerRect.left + scale_(kFooterMargin);
        help->SetRect(RECT{left, top, left + width, top + height});
    }
}

void ScreenView::CreateControls() {
    // Uses the canvas stored by Layout, so it must not run before Layout.
    for (const auto& view : views_) view->CreateWindowFor(canvas_);
}

void ScreenView::ReleaseControls(std::vector<unique_hwnd>& pendingDestroy) {
    for (const auto& view : views_) view->ReleaseWindow(pendingDestroy);
    // The focus window is about to go away, so it is forgotten.
    focusControl_ = nullptr;
}

void ScreenView::PaintSeparator(HDC dc, int y) {
    // Custom style colours are used when the style defines them; otherwise the system 3D colours.
    const COLORREF shadow = colours_.Custom() ? colours_.Get(kColour3DShadow) : ::GetSysColor(COLOR_3DSHADOW);
    const COLORREF light = colours_.Custom() ? colours_.Get(kColour3DHighlight) : ::GetSysColor(COLOR_3DHIGHLIGHT);
    // Draws two one-pixel lines across the whole screen width: shadow at y and highlight at y+1.
    RECT line{screenRect.left, y, screenRect.right, y + 1};
    FillSolid(dc, line, shadow);
    ::OffsetRect(&line, 0, 1);
    FillSolid(dc, line, light);
}

void ScreenView::PaintHeaderTexts(HDC dc) {
    const CStyleData& style = screen_.styleData;
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, colours_.HeaderText());
    UINT format = DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;
    if (rtl_) format |= DT_RIGHT | DT_RTLREADING;
    // Header texts stop 2 pixels above the banner's bottom.
    const int limit = bannerRect.bottom - 2;

    const std::string header = Text("IDS_HEADER_TEXT");
    RECT headerRect{bannerRect.left + scale_(style.headerTextX), bannerRect.top + scale_(style.headerTextY),
                    bannerRect.right, limit};
    SelectedObject title(dc, titleFont_.get());
    RECT measured = headerRect;
    ::DrawTextA(dc, header.c_str(), -1, &measured, format | DT_CALCRECT);
    // The header's measured height is clipped to the limit, so the subheader starts at most there.
    headerRect.bottom = std::min<LONG>(measured.bottom, limit);
    ::DrawTextA(dc, header.c_str(), -1, &headerRect, format);

    const std::string subheader = Text("IDS_SUBHEADER_TEXT");
    // The subheader starts 5 pixels below the header and 5 to the right of it. In right-to-left
    // layouts it is aligned with the header's left edge and kept 5 pixels off the banner's right
    // edge.
    RECT subRect{headerRect.left + scale_(5), headerRect.bottom + scale_(5), bannerRect.right, limit};
    if (rtl_) {
        subRect.left = headerRect.left;
        subRect.right = bannerRect.right - scale_(5);
    }
    SelectedObject subtitle(dc, subtitleFont_.get());
    // When the header reaches the limit, the subheader's top lies below its bottom and the
    // subheader is not drawn.
    if (subRect.bottom > subRect.top) ::DrawTextA(dc, subheader.c_str(), -1, &subRect, format);
}

void ScreenView::Paint(HDC dc) {
    const CStyleData& style = screen_.styleData;
    // The painting order is the stacking order: body fill and image first, then the banner over
    // them, then the footer, then the controls on top.
    FillSolid(dc, screenRect, colours_.Get(kColourBodyBackground));
    images_.body.Draw(dc, screenRect.left, screenRect.top);
    if (screen_.bannerStyle == kBannerSide) {
        images_.side.Draw(dc, bannerRect.left, bannerRect.top);
    } else if (screen_.bannerStyle == kBannerTop) {
        FillSolid(dc, bannerRect, colours_.TopBanner());
        // The top banner's image is aligned to the banner's right edge. Header texts are drawn
        // only for the top banner style.
        if (!images_.top.Empty()) images_.top.Draw(dc, bannerRect.right - images_.top.Width(), bannerRect.top);
        if (style.headerSeparator) PaintSeparator(dc, bannerRect.bottom);
        PaintHeaderTexts(dc);
    }
    // The footer gets its own background only when the style does not fill the body over it.
    if (!style.bodyFill) {
        FillSolid(dc, footerRect, colours_.Get(kColourFooterBackground));
    }
    if (style.footerSeparator) PaintSeparator(dc, footerRect.top);
    for (const auto& view : views_) view->Paint(dc);
}

void ScreenView::RunEvent(const std::string& eventName, const std::string& preamble) {
    const CQBEvent* event = screen_.FindEvent(eventName);
    if (!event) return;
    // The script may replace the screen's records' events; run a copy.
    const std::string script = event->Script;
    // The host gets a source name of the form "screen > event" along with the preamble and the
    // script.
    host_.RunEventScript(preamble, screen_.name + " > " + eventName, script);
}

void ScreenView::OnControlMessage(ControlMessage& message) {
    // The screen type sees every message first and may mark it handled before the footer logic
    // below runs.
    ScreenTypeControlMessage(*this, message);
    const bool click = message.messageId == kCtrlMsgClick;
    if (IsProgressScreen()) {
        // On a progress screen, every message from Cancel is marked handled, but only a click runs
        // "On Cancel".
        if (message.controlId == kFooterCancelButtonId) {
            message.handled = 1;
            if (click) RunEvent("On Cancel");
        }
    } else if (dynamic_cast<const CWIZScreenNavigateBtnsBase*>(&screen_)) {
        static const struct {
            std::int32_t id;
            const char* eventName;
        } kButtons[] = {{kFooterNextButtonId, "On Next"},
                        {kFooterBackButtonId, "On Back"},
                        {kFooterCancelButtonId, "On Cancel"},
                        {kFooterHelpButtonId, "On Help"}};
        for (const auto& button : kButtons) {
            if (message.controlId != button.id) continue;
            // Next and Back count as handled only when clicked; Cancel and
            // Help take every message of theirs.
            const bool takesAll = button.id == kFooterCancelButtonId || button.id == kFooterHelpButtonId;
            if (click || takesAll) message.handled = 1;
            if (click) {
                // After a click runs its event, nothing more happens; in particular "On Ctrl
                // Message" does not run.
                RunEvent(button.eventName);
                return;
            }
        }
    }
    // Messages already handled by the screen type or a footer button stop here.
    if (message.handled) return;
    // A screen with nothing to say to its controls is spared the preamble,
    // which holds the whole text of a scrolling text on every change.
    const CQBEvent* event = screen_.FindEvent("On Ctrl Message");
    if (!event || event->Script.find_first_not_of(" \t\r\n") == std::string::npos) return;
    RunEvent("On Ctrl Message", ControlMessagePreamble(message));
}

ControlView* ScreenView::DefaultButton() const {
    // Returns the first button in views_ order that has the default look, or null.
    for (const auto& view : views_)
        if (view->IsButton() && static_cast<ButtonView*>(view.get())->IsDefault()) return view.get();
    return nullptr;
}

void ScreenView::UpdateDefaultButton() {
    HWND focus = ::GetFocus();
    bool navigationFocused = false;
    // Every created button loses the default look except a focused navigation button.
    for (const auto& view : views_) {
        if (!view->IsButton() || !view->Window()) continue;
        const bool isDefault = view->Window() == focus && IsNavigationButtonId(view->Id());
        navigationFocused = navigationFocused || isDefault;
        static_cast<ButtonView*>(view.get())->SetDefault(isDefault);
    }
    if (navigationFocused) return;
    // With no navigation button focused, the first of Next, Cancel, Back and Help that exists as a
    // created button and is visible and enabled in its record becomes the default. For example,
    // with focus in an edit field and Next disabled, Cancel gets it.
    for (std::int32_t id : {kFooterNextButtonId, kFooterCancelButtonId, kFooterBackButtonId, kFooterHelpButtonId}) {
        ControlView* view = FindView(id);
        if (view && view->IsButton() && view->Window() && view->Record().visible && view->Record().enabled) {
            static_cast<ButtonView*>(view)->SetDefault(true);
            return;
        }
    }
}

void ScreenView::Tab(bool previous, HWND from) {
    from = ControlView::ControlWindowOf(canvas_, from);
    HWND next = ::GetNextDlgTabItem(canvas_, from, previous ? TRUE : FALSE);
    if (!next) return;
    auto isRadio = [this](HWND window) { return dynamic_cast<RadioButtonView*>(FindViewByWindow(window)) != nullptr; };
    // Moving from one radio button to another skips forward past the run, taking at most 33
    // further steps.
    if (isRadio(next) && isRadio(from)) {
        // The arrows move within the radio buttons; Tab leaves them.
        for (int step = 0; step < 33 && next && isRadio(next); ++step)
            next = ::GetNextDlgTabItem(canvas_, next, previous ? TRUE : FALSE);
        if (!next) return;
    } else if (isRadio(next)) {
        for (std::int32_t id = kFirstRadioButtonId; id <= kLastRadioButtonId; ++id) {
            auto* radio = dynamic_cast<RadioButtonView*>(FindView(id));
            if (radio && radio->Checked() && radio->Window() && ::IsWindowVisible(radio->Window()) &&
                ::IsWindowEnabled(radio->Window())) {
                next = radio->Window();
                break;
            }
        }
    }
    // The target is recorded before focus moves.
    focusControl_ = next;
    ::SetFocus(next);
    UpdateDefaultButton();
}

void ScreenView::Arrow(WPARAM key, HWND from) {
    const bool back = key == VK_LEFT || key == VK_UP;
    // Steps one tab stop in the arrow's direction. Nothing happens unless that stop is a radio
    // button's window.
    HWND next = ::GetNextDlgTabItem(canvas_, from, back ? TRUE : FALSE);
    auto* radio = dynamic_cast<RadioButtonView*>(FindViewByWindow(next));
    if (!radio) return;
    focusControl_ = next;
    ::SetFocus(next);
    // The reached radio button is clicked, so it becomes checked the same way a mouse click would
    // check it.
    radio->Click();
    UpdateDefaultButton();
}

}  // namespace nb
