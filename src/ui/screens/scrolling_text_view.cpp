/*
 * Shows a scrolling text either as an EDIT window or, in HTML mode, as a web view; when no web
 * view can be made, the HTML is shown as plain read-only text instead. Content comes from the
 * view's stored text or from a file named by the screen's texts or the record. Text for a web view
 * waits in pendingText_ until about:blank finishes loading, and DocumentLoaded then writes it. A
 * window subclass reports scrolling, and EN_CHANGE updates the bound session variable and sends a
 * text-changed message. The subclass holds a raw pointer to the view, so the destructor, SetMode,
 * BeforeRelease and WM_NCDESTROY each remove it.
 */
#include "ui/screens/scrolling_text_view.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/screens/html_text.h"
#include "core/screens/scroll_text_file.h"
#include "ui/dialogs/dialog_layout.h"
#include "ui/screens/screen_controller.h"
#include "ui/screens/screen_host.h"
#include "ui/screens/screen_view.h"

namespace nb {

namespace {

// This id lets each removal match the SetWindowSubclass call.
constexpr UINT_PTR kScrollSubclassId = 0x5354;  // 'ST'
// On a custom screen, control id 400 reads the _01 file text, 403 reads _04, and so on; see
// FilePath.
constexpr std::int32_t kFirstScrollingTextId = 400;
// Far above the edit control's default of 30,000 characters, which would
// silently drop what AppendLine adds.
constexpr WPARAM kTextLimit = 0x7FFFFFFE;

// The data value is the view pointer given to SetWindowSubclass in CreateEdit.
LRESULT CALLBACK ScrollSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    return reinterpret_cast<ScrollingTextView*>(data)->OnWindowMessage(window, message, wParam, lParam);
}

// An edit control breaks lines at CR LF only.
std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

bool IsLocalPathMissing(const std::string& path) {
    if (path.find("://") != std::string::npos && path.compare(0, 7, "file://") != 0) return false;
    std::string local = path.compare(0, 8, "file:///") == 0 ? path.substr(8) : path;
    return ::GetFileAttributesA(local.c_str()) == INVALID_FILE_ATTRIBUTES;
}

}  // namespace

ScrollingTextView::~ScrollingTextView() {
    // Removing the subclass keeps a surviving window from calling into this destroyed view.
    if (window_) ::RemoveWindowSubclass(window_.get(), ScrollSubclass, kScrollSubclassId);
}

std::string ScrollingTextView::FilePath() const {
    // The screen's texts name the file: numbered on a custom screen, plain on
    // the screens made of one scrolling text.
    std::string stringId = "IDS_CTRL_SCROLLTEXT_FILE";
    if (screen_.Record().type == kScreenCustom) {
        char numbered[48];
        std::snprintf(numbered, sizeof numbered, "IDS_CTRL_SCROLLTEXT_FILE_%02d",
                      static_cast<int>(
                          std::clamp<std::int64_t>(std::int64_t{record_.id} - kFirstScrollingTextId + 1, 1, 99)));
        stringId = numbered;
    }
    std::string path;
    // A non-empty language text wins. Otherwise the record's path is used when it has one, or the
    // result is empty. Either value is expanded.
    if (screen_.Record().Language().TryGetText(stringId, &path) && !path.empty()) return screen_.Host().Expand(path);
    return Record().hasFilePath ? screen_.Host().Expand(Record().filePath) : std::string();
}

std::string ScrollingTextView::Content() const {
    // Any non-zero content kind uses the stored text; kind 0 reads the file and expands the
    // result.
    if (Record().contentKind != 0) return text_;
    return screen_.Host().Expand(ReadScrollingTextFile(FilePath()));
}

bool ScrollingTextView::CreateWindowFor(HWND canvas) {
    htmlAsText_ = false;
    pendingText_.clear();
    if (HtmlMode() && CreateHtml(canvas)) return true;
    if (HtmlMode()) {
        // No web view: the document's words in a read-only text.
        htmlAsText_ = true;
        // The static flag makes the fallback get logged once per process, not once per view.
        static bool logged = false;
        if (!logged) {
            screen_.Host().Log("No web view is available: HTML texts are shown as plain text.");
            logged = true;
        }
        std::string html = Record().contentKind == 0 ? Content() : text_;
        // A file read that yields a text starting with "Error: " is shown as it is, not run
        // through the HTML converter.
        if (Record().contentKind == 0 && html.compare(0, 7, "Error: ") == 0) return CreateEdit(canvas, html, true);
        return CreateEdit(canvas, HtmlToPlainText(html), true);
    }
    return CreateEdit(canvas, Content(), Record().readOnly == 1);
}

bool ScrollingTextView::CreateEdit(HWND canvas, const std::string& text, bool readOnly) {
    const CWIZCtrlScrollingText& record = Record();
    DWORD style = WS_TABSTOP;
    // Style 1 makes a multiline edit with optional scroll bars; any other style makes a single
    // line that scrolls sideways.
    if (record.style == 1) {
        style |= ES_MULTILINE | ES_AUTOVSCROLL;
        if (record.verticalScrollBar == 1) style |= WS_VSCROLL;
        if (record.horizontalScrollBar == 1) style |= WS_HSCROLL | ES_AUTOHSCROLL;
    } else {
        style |= ES_AUTOHSCROLL;
    }
    if (readOnly) style |= ES_READONLY;
    if (record.textAlign == 1) style |= ES_CENTER;
    else if (record.textAlign == 2) style |= ES_RIGHT;
    DWORD exStyle = WS_EX_CLIENTEDGE;
    if (screen_.RightToLeft() || record.rtlReadingOrder == 1) {
        exStyle |= WS_EX_RTLREADING;
        // Right-to-left reading right-aligns the text only when no alignment was chosen.
        if (record.textAlign == 0) style |= ES_RIGHT;
    }
    if (!MakeWindow(canvas, "EDIT", "", style, exStyle)) return false;
    ::SendMessageA(window_.get(), EM_SETLIMITTEXT, kTextLimit, 0);
    ::SetWindowSubclass(window_.get(), ScrollSubclass, kScrollSubclassId, reinterpret_cast<DWORD_PTR>(this));
    // Setting the initial text raises EN_CHANGE; creating_ makes OnCommand ignore it, so that no
    // binding or message comes from creation.
    creating_ = true;
    ::SetWindowTextA(window_.get(), WithCrLf(text).c_str());
    creating_ = false;
    return true;
}

bool ScrollingTextView::CreateHtml(HWND canvas) {
    web_ = MakeWebView(canvas, record_.id, rect_, *this);
    // A null web view returns false, so CreateWindowFor falls back to the plain-text edit.
    if (!web_) return false;
    if (Record().contentKind == 1) {
        // The text goes into the blank page once it has loaded.
        pendingText_ = WrapHtmlDocument(text_);
        // A minimal document keeps pendingText_ non-empty, so that DocumentLoaded still writes a
        // document.
        if (pendingText_.empty()) pendingText_ = "<html></html>";
        web_->Navigate("about:blank");
    } else {
        const std::string path = FilePath();
        // A missing local file or an empty path loads a blank page instead.
        web_->Navigate(path.empty() || IsLocalPathMissing(path) ? "about:blank" : path);
    }
    return true;
}

void ScrollingTextView::SetText(const std::string& text) {
    // The text is kept even with no window, because Content and CreateWindowFor use it when the
    // window is made later.
    text_ = text;
    if (web_) {
        pendingText_ = WrapHtmlDocument(text);
        web_->Navigate("about:blank");
        return;
    }
    if (!window_) return;
    ::SetWindowTextA(window_.get(), WithCrLf(htmlAsText_ ? HtmlToPlainText(text) : text).c_str());
    ::InvalidateRect(window_.get(), nullptr, TRUE);
}

std::string ScrollingTextView::CurrentText() const {
    // Only a plain edit holds live text. A web view, the HTML fallback or a missing window all
    // answer with the stored text.
    if (window_ && !htmlAsText_ && !web_) return WindowText(window_.get());
    return text_;
}

void ScrollingTextView::SetMode(int mode) {
    // Mode 2 means HTML; every other value means plain text.
    const int isHtml = mode == 2 ? 1 : 0;
    if (Record().isHtml == isHtml) return;
    // The current text is saved first so that the new window shows what the old one held.
    text_ = CurrentText();
    Record().isHtml = isHtml;
    HWND canvas = screen_.Canvas();
    const bool hadWindow = window_ || web_;
    if (window_) ::RemoveWindowSubclass(window_.get(), ScrollSubclass, kScrollSubclassId);
    window_.reset();
    web_.reset();
    // A window is rebuilt only when one existed before and the screen still has a canvas.
    if (hadWindow && canvas) CreateWindowFor(canvas);
}

bool ScrollingTextView::AppendLine(const std::string& text, bool newLine, bool scrollToEnd) {
    // HTML mode, including its plain-text fallback, accepts no appended lines.
    if (HtmlMode()) return false;
    const std::string added = WithCrLf(text) + (newLine ? "\r\n" : "");
    if (!window_) {
        text_ += added;
        return true;
    }
    HWND edit = window_.get();
    const LRESULT firstLine = ::SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    const int length = ::GetWindowTextLengthA(edit);
    ::SendMessageA(edit, EM_SETSEL, length, length);
    ::SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(added.c_str()));
    if (scrollToEnd) {
        ::SendMessageA(edit, WM_VSCROLL, SB_BOTTOM, 0);
    } else {
        const LRESULT nowFirst = ::SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
        ::SendMessageA(edit, EM_LINESCROLL, 0, firstLine - nowFirst);
    }
    ::InvalidateRect(edit, nullptr, TRUE);
    ::UpdateWindow(edit);
    return true;
}

void ScrollingTextView::Bind(const std::string& text) {
    const std::string& variable = Record().variable;
    // Nothing is written when the record names no variable or the control is hidden.
    if (variable.empty() || !record_.visible) return;
    screen_.Host().SetSessionVariable(variable, text);
}

void ScrollingTextView::SendTextMessage(int messageId, const std::string& text) {
    ControlMessage message = NewMessage(messageId);
    message.AddString("Text", text);
    SendControlMessage(message);
}

void ScrollingTextView::OnCommand(int notification) {
    // Changes during creation, with no window, or in the HTML fallback are ignored.
    if (notification != EN_CHANGE || creating_ || !window_ || htmlAsText_) return;
    // Read once: a log that grows line by line is read on every line.
    const std::string text = WindowText(window_.get());
    Bind(text);
    SendTextMessage(kCtrlMsgTextChanged, text);
}

LRESULT ScrollingTextView::OnWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCDESTROY is the window's last message, so the subclass is removed before the default
    // handling.
    if (message == WM_NCDESTROY) ::RemoveWindowSubclass(window, ScrollSubclass, kScrollSubclassId);
    const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
    // Vertical scrolling other than its end notification, and any mouse-wheel turn, count as a
    // scroll.
    const bool scrolled = (message == WM_VSCROLL && LOWORD(wParam) != SB_ENDSCROLL) || message == WM_MOUSEWHEEL;
    if (scrolled && !htmlAsText_) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        ::GetScrollInfo(window, SB_VERT, &info);
        // The end of the text is in view once the page reaches past the range.
        const bool atEnd = info.nPos + static_cast<int>(info.nPage) > info.nMax;
        SendTextMessage(atEnd ? kCtrlMsgScrolledToEnd : kCtrlMsgScrolled, CurrentText());
    }
    return result;
}

void ScrollingTextView::BeforeRelease() {
    // The subclass and the web view are dropped before the window is handed over for later
    // destruction, so neither calls back into this view.
    if (window_) ::RemoveWindowSubclass(window_.get(), ScrollSubclass, kScrollSubclassId);
    web_.reset();
}

void ScrollingTextView::PostWebMessage(int messageId, const std::string& url) {
    // Navigation reports belong to the screen's first HTML scrolling text,
    // and none goes out while that one loads its own text.
    ScrollingTextView* first = nullptr;
    for (const auto& view : screen_.Controls()) {
        auto* text = dynamic_cast<ScrollingTextView*>(view.get());
        if (text && text->HtmlMode()) {
            first = text;
            break;
        }
    }
    // Nothing is sent while the first HTML text is still loading its own text, nor when the screen
    // has no canvas.
    if (!first || first->TextPending() || !screen_.Canvas()) return;
    auto message = std::make_unique<ControlMessage>();
    message->controlId = first->Id();
    message->messageId = messageId;
    message->AddString("URL", url);
    // The canvas's handler receives the heap message through wParam. Ownership passes to it only
    // when posting succeeds; otherwise the unique_ptr frees the message.
    if (::PostMessageA(screen_.Canvas(), kControlMessageMessage, reinterpret_cast<WPARAM>(message.get()), 0))
        message.release();
}

void ScrollingTextView::NavigationBegins(const std::string& url) { PostWebMessage(kCtrlMsgNavigateBegin, url); }

void ScrollingTextView::DocumentLoaded(const std::string& url) {
    // The first load after a text was set writes that text and repaints the canvas without
    // reporting; later loads are reported as complete.
    if (!pendingText_.empty() && web_) {
        // The pending text is moved out and cleared before writing, so the load that writing
        // itself may cause is reported and not written again.
        const std::string html = std::move(pendingText_);
        pendingText_.clear();
        web_->WriteDocument(html);
        if (screen_.Canvas()) ::InvalidateRect(screen_.Canvas(), nullptr, FALSE);
        return;
    }
    PostWebMessage(kCtrlMsgDocumentComplete, url);
}

}  // namespace nb
