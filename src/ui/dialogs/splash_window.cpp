#include "ui/dialogs/splash_window.h"

#include <wincodec.h>

#include "sys/com_apartment.h"
#include "sys/handle.h"

namespace nb {

namespace {

constexpr char kSplashClass[] = "NbSplashImage";

// Decodes the file through the system's imaging codecs into a 32-bit bitmap.
unique_hbitmap LoadImageFile(const std::string& path, SIZE& size) {
    unique_com<IWICImagingFactory> factory;
    if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                  reinterpret_cast<void**>(factory.put()))))
        return {};
    const int wideLength = ::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    std::wstring widePath(static_cast<size_t>(wideLength > 0 ? wideLength : 1), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, &widePath[0], wideLength);
    unique_com<IWICBitmapDecoder> decoder;
    if (FAILED(factory.get()->CreateDecoderFromFilename(widePath.c_str(), nullptr, GENERIC_READ,
                                                        WICDecodeMetadataCacheOnDemand, decoder.put())))
        return {};
    unique_com<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder.get()->GetFrame(0, frame.put()))) return {};
    unique_com<IWICFormatConverter> converter;
    if (FAILED(factory.get()->CreateFormatConverter(converter.put())) ||
        FAILED(converter.get()->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr,
                                           0.0, WICBitmapPaletteTypeCustom)))
        return {};
    UINT width = 0, height = 0;
    if (FAILED(converter.get()->GetSize(&width, &height)) || width == 0 || height == 0) return {};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = -static_cast<LONG>(height);  // top-down, as the converter writes
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    unique_hbitmap bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return {};
    const UINT stride = width * 4;
    if (FAILED(converter.get()->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)))) return {};
    size = {static_cast<LONG>(width), static_cast<LONG>(height)};
    return bitmap;
}

LRESULT CALLBACK SplashProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(window, &paint);
        auto bitmap = reinterpret_cast<HBITMAP>(::GetWindowLongPtrA(window, GWLP_USERDATA));
        unique_hdc memory(::CreateCompatibleDC(dc));
        if (bitmap && memory) {
            HGDIOBJ old = ::SelectObject(memory.get(), bitmap);
            BITMAP info{};
            ::GetObjectA(bitmap, sizeof info, &info);
            ::BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory.get(), 0, 0, SRCCOPY);
            ::SelectObject(memory.get(), old);
        }
        ::EndPaint(window, &paint);
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterSplashClass(HICON icon) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = SplashProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hIcon = icon;
    wc.lpszClassName = kSplashClass;
    // A second splash finds the class from the first, which is just as good.
    return ::RegisterClassA(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool EndsSplash(const MSG& msg, bool closeOnClick) {
    return closeOnClick && (msg.message == WM_LBUTTONDOWN || msg.message == WM_KEYDOWN);
}

// Runs messages until the time is up, a click ends it, or a quit arrives
// (posted again for the loop that owns the thread).
void RunSplash(HWND window, DWORD milliseconds, bool closeOnClick) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        const DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= milliseconds) return;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            if (EndsSplash(msg, closeOnClick)) return;
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::InvalidateRect(window, nullptr, FALSE);
    }
}

}  // namespace

SplashResult ShowSplash(HWND mainWindow, const SplashRequest& request) {
    ComApartment apartment;
    SIZE size{};
    unique_hbitmap bitmap = LoadImageFile(request.imagePath, size);
    if (!bitmap) return SplashResult::ImageNotLoaded;
    if (!RegisterSplashClass(request.icon)) return SplashResult::ClassNotRegistered;
    const DWORD style = WS_POPUP | WS_BORDER;
    const DWORD exStyle = WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME;
    RECT frame{0, 0, size.cx, size.cy};
    ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int x = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    unique_hwnd window(::CreateWindowExA(exStyle, kSplashClass, request.title.c_str(), style, x, y, width, height,
                                         ::GetDesktopWindow(), nullptr, ::GetModuleHandleA(nullptr), nullptr));
    if (!window) return SplashResult::WindowNotCreated;
    ::SetWindowLongPtrA(window.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(bitmap.get()));
    const bool disable = mainWindow && ::IsWindow(mainWindow) && ::IsWindowEnabled(mainWindow);
    if (disable) ::EnableWindow(mainWindow, FALSE);
    ::ShowWindow(window.get(), SW_SHOW);
    ::UpdateWindow(window.get());
    RunSplash(window.get(), static_cast<DWORD>(request.seconds > 0 ? request.seconds : 0) * 1000, request.closeOnClick);
    if (disable) ::EnableWindow(mainWindow, TRUE);
    ::ShowWindow(window.get(), SW_HIDE);
    return SplashResult::Shown;
}

}  // namespace nb
