#pragma once
// What a scrolling text in HTML mode needs of a web view: go to an address,
// show an HTML text, and report when a navigation begins and when a document
// has loaded. The system's browser control serves where it can be made; tests
// put in a view of their own.
#include <windows.h>

#include <memory>
#include <string>

namespace nb {

class WebViewEvents {
public:
    virtual ~WebViewEvents() = default;
    virtual void NavigationBegins(const std::string& url) = 0;
    virtual void DocumentLoaded(const std::string& url) = 0;
};

class WebView {
public:
    virtual ~WebView() = default;
    virtual HWND Window() const = 0;
    virtual bool Navigate(const std::string& url) = 0;
    // Writes the text into the document on display (after "about:blank").
    virtual bool WriteDocument(const std::string& html) = 0;
};

// Makes a web view as a child of the canvas with that window id and place, or
// null when no browser can be made.
using WebViewFactory = std::unique_ptr<WebView> (*)(HWND canvas, int windowId, const RECT& rect,
                                                    WebViewEvents& events);

// The system's browser control, or null where it cannot be made.
std::unique_ptr<WebView> MakeSystemWebView(HWND canvas, int windowId, const RECT& rect, WebViewEvents& events);
std::unique_ptr<WebView> MakeWebView(HWND canvas, int windowId, const RECT& rect, WebViewEvents& events);
// Replaces the factory (null puts the system's back); answers the one before.
WebViewFactory SetWebViewFactory(WebViewFactory factory);

}  // namespace nb
