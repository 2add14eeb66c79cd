/*
 * Every web view is made through one factory pointer. It starts as the system's browser control,
 * and setting it to null puts that control back.
 */
#include "ui/screens/web_view.h"

namespace nb {

namespace {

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
