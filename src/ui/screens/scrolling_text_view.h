#pragma once
// A block of text to read (or edit): an edit control in text mode, a web view
// in HTML mode. Where no web view can be made, the document's text without
// its tags is shown in the edit control so that the user can still read it.
#include <memory>

#include "core/screens/control_types.h"
#include "ui/screens/control_view.h"
#include "ui/screens/web_view.h"

namespace nb {

class ScrollingTextView : public ControlView, private WebViewEvents {
public:
    using ControlView::ControlView;
    ~ScrollingTextView() override;

    bool CreateWindowFor(HWND canvas) override;
    void SetText(const std::string& text) override;
    void OnCommand(int notification) override;
    HBRUSH ControlColours(HDC dc) override { return FieldColours(dc); }

    bool HtmlMode() const { return Record().isHtml == 1; }
    // 1 text, 2 HTML: the window is made anew for a change.
    void SetMode(int mode);
    std::string CurrentText() const;
    // Text mode only: false in HTML mode.
    bool AppendLine(const std::string& text, bool newLine, bool scrollToEnd);
    // True while the document written after "about:blank" has not loaded.
    bool TextPending() const { return !pendingText_.empty(); }

    LRESULT OnWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    void BeforeRelease() override;

private:
    CWIZCtrlScrollingText& Record() const { return static_cast<CWIZCtrlScrollingText&>(record_); }
    // The text to show: the control's own, or the file's when it names one.
    std::string Content() const;
    std::string FilePath() const;
    bool CreateEdit(HWND canvas, const std::string& text, bool readOnly);
    bool CreateHtml(HWND canvas);
    void Bind(const std::string& text);
    void SendTextMessage(int messageId, const std::string& text);
    void NavigationBegins(const std::string& url) override;
    void DocumentLoaded(const std::string& url) override;
    void PostWebMessage(int messageId, const std::string& url);

    std::unique_ptr<WebView> web_;
    std::string pendingText_;
    // The plain text shown for an HTML document where no web view exists.
    bool htmlAsText_ = false;
    bool creating_ = false;
};

}  // namespace nb
