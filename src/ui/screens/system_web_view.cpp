// The system's web browser control, hosted in place on the canvas: a host
// window of our own holds it, a small site object answers the control's
// questions about where it lives, and its navigation events reach the
// scrolling text. Where the browser engine is missing (no HTML library, or
// the control cannot be made), no view is made and the caller shows the
// document as plain text.
#include <windows.h>
#include <exdisp.h>
#include <exdispid.h>
#include <mshtml.h>
#include <oleidl.h>

#include <string>

#include "sys/ansi_text.h"
#include "sys/handle.h"
#include "ui/screens/web_view.h"

namespace nb {

namespace {

constexpr char kHostClass[] = "NovabridgeWebViewHost";

// The address a browser event carries (a VARIANT, often by reference).
std::string UrlOf(const VARIANT& value) {
    const VARIANT* v = &value;
    // A by-reference VARIANT is unwrapped one level before its string is read; any other type
    // gives an empty address.
    if (v->vt == (VT_VARIANT | VT_BYREF) && v->pvarVal) v = v->pvarVal;
    if (v->vt == VT_BSTR) return WideToAnsi(v->bstrVal);
    if (v->vt == (VT_BSTR | VT_BYREF) && v->pbstrVal) return WideToAnsi(*v->pbstrVal);
    return {};
}

// Where the control lives: its site in our host window, the frame it may
// ask about, and the sink of its navigation events. One object, counted.
class BrowserSite : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame, public IDispatch {
public:
    // Starts with one reference, which SystemWebView owns and gives up in its destructor.
    BrowserSite(HWND host, WebViewEvents& events) : host_(host), events_(events) {}

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // IUnknown is answered with the IOleClientSite base, so every query for it gives the same
        // pointer.
        if (iid == IID_IUnknown || iid == IID_IOleClientSite) *out = static_cast<IOleClientSite*>(this);
        else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite) *out = static_cast<IOleInPlaceSite*>(this);
        else if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame) *out = static_cast<IOleInPlaceFrame*>(this);
        else if (iid == IID_IDispatch || iid == DIID_DWebBrowserEvents2) *out = static_cast<IDispatch*>(this);
        else return E_NOINTERFACE;
        // Every interface handed out is counted; DWebBrowserEvents2 maps to IDispatch so that the
        // connection point can call Invoke.
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG left = --references_;
        // The destructor is private, so reaching zero here is the only way the object is deleted.
        if (left == 0) delete this;
        return left;
    }

    // IOleClientSite
    STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    // No container: the control is told that it lives alone in the host window.
    STDMETHODIMP GetContainer(IOleContainer** container) override {
        *container = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow (shared by the site and the frame)
    STDMETHODIMP GetWindow(HWND* window) override {
        *window = host_;
        return S_OK;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceSite
    STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position,
                                  RECT* clip, OLEINPLACEFRAMEINFO* info) override {
        *frame = static_cast<IOleInPlaceFrame*>(this);
        // The frame pointer handed out counts as a reference, which the caller releases.
        AddRef();
        *document = nullptr;
        ::GetClientRect(host_, position);
        ::GetClientRect(host_, clip);
        // The control fills the host's client area, with no document window, no MDI frame and no
        // accelerators.
        info->fMDIApp = FALSE;
        info->hwndFrame = host_;
        info->haccel = nullptr;
        info->cAccelEntries = 0;
        return S_OK;
    }
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
    STDMETHODIMP DiscardUndoState() override { return E_NOTIMPL; }
    STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
    STDMETHODIMP OnPosRectChange(LPCRECT) override { return S_OK; }

    // IOleInPlaceUIWindow / IOleInPlaceFrame: no menus, no tool space.
    STDMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
    // The frame offers no room for toolbars, and the menu and status calls are accepted and
    // ignored.
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return S_OK; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) override { return S_OK; }
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    // S_FALSE leaves every key with the control.
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

    // IDispatch: the browser's events
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
        // Once the site is closed, events that still arrive during teardown are dropped, so they
        // never reach a view that is being destroyed.
        if (!params || closed_) return S_OK;
        // Arguments come last first: the address is the sixth of seven
        // before a navigation, the second of two once a document loaded.
        if (id == DISPID_BEFORENAVIGATE2 && params->cArgs >= 7) events_.NavigationBegins(UrlOf(params->rgvarg[5]));
        else if (id == DISPID_DOCUMENTCOMPLETE && params->cArgs >= 2) events_.DocumentLoaded(UrlOf(params->rgvarg[0]));
        return S_OK;
    }

    // After this the events go nowhere: the view is going away.
    void Close() { closed_ = true; }

private:
    virtual ~BrowserSite() = default;

    HWND host_;
    WebViewEvents& events_;
    ULONG references_ = 1;
    bool closed_ = false;
};

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE) {
        // The browser's in-place object, stored by Create; it is zero before Create sets it and
        // after the view is torn down.
        auto* object = reinterpret_cast<IOleInPlaceObject*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
        // WM_SIZE carries the new client width and height in lParam, so the browser is resized to
        // fill the host.
        RECT rect{0, 0, LOWORD(lParam), HIWORD(lParam)};
        if (object) object->SetObjectRects(&rect, &rect);
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterHostClass() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = kHostClass;
    // A second view finds the class already registered, which is not a failure.
    return ::RegisterClassA(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// One browser control in its host window. Create builds it step by step and returns false at the
// first failure. The destructor undoes whatever was built, in reverse order, so a half-made view
// is discarded just by deleting it.
class SystemWebView : public WebView {
public:
    ~SystemWebView() override {
        // The site is closed first, so events raised by Stop or Close are not passed on.
        if (site_) site_->Close();
        if (events_ && cookie_) events_.get()->Unadvise(cookie_);
        if (inPlace_) inPlace_.get()->InPlaceDeactivate();
        if (browser_) browser_.get()->Stop();
        if (object_) {
            object_.get()->Close(OLECLOSE_NOSAVE);
            // Detaching the client site lets the control drop its references to the site.
            object_.get()->SetClientSite(nullptr);
        }
        // Cleared before the in-place object is released, so a late WM_SIZE finds nothing to call.
        if (host_) ::SetWindowLongPtrA(host_.get(), GWLP_USERDATA, 0);
        inPlace_.reset();
        events_.reset();
        browser_.reset();
        object_.reset();
        // Gives up the site's first reference; the site is deleted once the control has also let
        // go of it.
        if (site_) site_->Release();
        host_.reset();
        // Runs last, after every COM pointer has been released.
        if (oleStarted_) ::OleUninitialize();
    }

    bool Create(HWND canvas, int windowId, const RECT& rect, WebViewEvents& events) {
        // SUCCEEDED includes S_FALSE, which means OLE was already started on the thread; each
        // success needs its own OleUninitialize.
        oleStarted_ = SUCCEEDED(::OleInitialize(nullptr));
        if (!oleStarted_ || !RegisterHostClass()) return false;
        // The host is a visible child of the canvas at the control's rectangle, and it carries
        // windowId as its control ID.
        host_.reset(::CreateWindowExA(0, kHostClass, "WebWindow", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect.left,
                                      rect.top, rect.right - rect.left, rect.bottom - rect.top, canvas,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(windowId)),
                                      ::GetModuleHandleA(nullptr), nullptr));
        if (!host_) return false;
        // Made only after the host window exists, since the site reports that window to the
        // control.
        site_ = new BrowserSite(host_.get(), events);
        if (FAILED(::CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                      reinterpret_cast<void**>(object_.put()))))
            return false;
        // The client site must be set before in-place activation asks it for its window context.
        if (FAILED(object_.get()->SetClientSite(site_))) return false;
        RECT client;
        ::GetClientRect(host_.get(), &client);
        // In-place activation inside the host's client area creates the control's window.
        if (FAILED(object_.get()->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_, 0, host_.get(), &client)))
            return false;
        if (FAILED(object_.get()->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(browser_.put()))))
            return false;
        // Optional: without it the host cannot resize the browser, but the view still works.
        if (SUCCEEDED(object_.get()->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(inPlace_.put()))))
            ::SetWindowLongPtrA(host_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(inPlace_.get()));
        unique_com<IConnectionPointContainer> points;
        if (SUCCEEDED(object_.get()->QueryInterface(IID_IConnectionPointContainer,
                                                    reinterpret_cast<void**>(points.put()))) &&
            SUCCEEDED(points.get()->FindConnectionPoint(DIID_DWebBrowserEvents2, events_.put())))
            events_.get()->Advise(static_cast<IDispatch*>(site_), &cookie_);
        // The view counts as made only when the event advice was accepted and returned a nonzero
        // cookie; without events, navigation and load notices would never reach the caller.
        return cookie_ != 0;
    }

    HWND Window() const override { return host_.get(); }

    bool Navigate(const std::string& url) override {
        VARIANT address;
        ::VariantInit(&address);
        address.vt = VT_BSTR;
        // The BSTR is owned by the VARIANT and is freed by VariantClear after the call.
        address.bstrVal = ::SysAllocString(AnsiToWide(url).c_str());
        const HRESULT result = browser_.get()->Navigate2(&address, nullptr, nullptr, nullptr, nullptr);
        ::VariantClear(&address);
        return SUCCEEDED(result);
    }

    bool WriteDocument(const std::string& html) override {
        unique_com<IDispatch> dispatch;
        // Fails when the browser has no document yet.
        if (FAILED(browser_.get()->get_Document(dispatch.put())) || !dispatch) return false;
        unique_com<IHTMLDocument2> document;
        if (FAILED(dispatch.get()->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(document.put()))))
            return false;
        // A one-element array of VARIANT, which is the form IHTMLDocument2::write takes its text
        // in.
        SAFEARRAY* lines = ::SafeArrayCreateVector(VT_VARIANT, 0, 1);
        if (!lines) return false;
        VARIANT* text = nullptr;
        bool written = false;
        if (SUCCEEDED(::SafeArrayAccessData(lines, reinterpret_cast<void**>(&text)))) {
            text->vt = VT_BSTR;
            text->bstrVal = ::SysAllocString(AnsiToWide(html).c_str());
            ::SafeArrayUnaccessData(lines);
            // close ends the write stream so that the document finishes loading; it is called
            // whether or not write succeeded.
            written = SUCCEEDED(document.get()->write(lines));
            document.get()->close();
        }
        ::SafeArrayDestroy(lines);  // frees the string in it too
        return written;
    }

private:
    bool oleStarted_ = false;
    unique_hwnd host_;
    BrowserSite* site_ = nullptr;
    unique_com<IOleObject> object_;
    unique_com<IWebBrowser2> browser_;
    unique_com<IOleInPlaceObject> inPlace_;
    unique_com<IConnectionPoint> events_;
    DWORD cookie_ = 0;
};

}  // namespace

std::unique_ptr<WebView> MakeSystemWebView(HWND canvas, int windowId, const RECT& rect, WebViewEvents& events) {
    // Without the HTML library the control would show nothing at all.
    HMODULE html = ::LoadLibraryExA("mshtml.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    // The search is limited to the system directory, and the module is freed at once, since only
    // its presence is checked.
    if (!html) return nullptr;
    ::FreeLibrary(html);
    auto view = std::make_unique<SystemWebView>();
    // A failed Create destroys the partial view through its destructor before null is returned.
    if (!view->Create(canvas, windowId, rect, events)) return nullptr;
    return view;
}

}  // namespace nb
