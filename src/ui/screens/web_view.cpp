#include "ui/screens/web_view.h"

namespace nb {

namespace {

// The system's browser needs a browser engine that this platform may lack;
// until it is hosted here a scrolling text shows its HTML as plain text.
std::unique_ptr<WebView> MakeSystemWebView(HWND, int, const RECT&, WebViewEvents&) { return nullptr; }

WebViewFactory g_factory = MakeSystemWebView;

}  // namespace

std::unique_ptr<WebView> MakeWebView(HWND canvas, int windowId, const RECT& rect, WebViewEvents& events) {
    return g_factory(canvas, windowId, rect, events);
}

WebViewFactory SetWebViewFactory(WebViewFactory factory) {
    WebViewFactory before = g_factory;
    g_factory = factory ? factory : MakeSystemWebView;
    return before;
}

}  // namespace nb
