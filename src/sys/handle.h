#pragma once
// One move-only owner for every kind of Win32 handle, with a name per kind.
// Nothing else in the engine closes, frees or destroys a handle by hand.
#include <windows.h>
#include <bcrypt.h>
#include <wincrypt.h>
#include <wininet.h>

#include <utility>

namespace nb {

// Traits give the "none" value and how to release one handle of the kind.
template <typename Traits>
class unique_any {
public:
    using T = typename Traits::type;

    unique_any() = default;
    explicit unique_any(T value) : value_(value) {}
    ~unique_any() { reset(); }
    unique_any(const unique_any&) = delete;
    unique_any& operator=(const unique_any&) = delete;
    unique_any(unique_any&& other) noexcept : value_(other.release()) {}
    unique_any& operator=(unique_any&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }

    T get() const { return value_; }
    explicit operator bool() const { return value_ != Traits::invalid(); }
    T release() { return std::exchange(value_, Traits::invalid()); }
    void reset(T value = Traits::invalid()) {
        T old = std::exchange(value_, value);
        if (old != Traits::invalid()) Traits::close(old);
    }
    T* put() {
        reset();
        return &value_;
    }

private:
    T value_ = Traits::invalid();
};

#define NB_HANDLE_TRAITS(Name, Type, None, CloseCall)      \
    struct Name {                                           \
        using type = Type;                                  \
        static type invalid() { return None; }              \
        static void close(type h) { CloseCall; }            \
    }

NB_HANDLE_TRAITS(HandleTraits, HANDLE, nullptr, ::CloseHandle(h));
// File handles use INVALID_HANDLE_VALUE for "none".
NB_HANDLE_TRAITS(FileHandleTraits, HANDLE, INVALID_HANDLE_VALUE, ::CloseHandle(h));
NB_HANDLE_TRAITS(FindHandleTraits, HANDLE, INVALID_HANDLE_VALUE, ::FindClose(h));
NB_HANDLE_TRAITS(HkeyTraits, HKEY, nullptr, ::RegCloseKey(h));
NB_HANDLE_TRAITS(HmoduleTraits, HMODULE, nullptr, ::FreeLibrary(h));
NB_HANDLE_TRAITS(HwndTraits, HWND, nullptr, if (::IsWindow(h))::DestroyWindow(h));
NB_HANDLE_TRAITS(HfontTraits, HFONT, nullptr, ::DeleteObject(h));
NB_HANDLE_TRAITS(HbitmapTraits, HBITMAP, nullptr, ::DeleteObject(h));
NB_HANDLE_TRAITS(HbrushTraits, HBRUSH, nullptr, ::DeleteObject(h));
// Memory the shell allocates for the caller (item id lists).
NB_HANDLE_TRAITS(CoTaskMemTraits, void*, nullptr, ::CoTaskMemFree(h));
// Icons this process made (ExtractIcon, CreateIcon), not shared resource icons.
NB_HANDLE_TRAITS(HiconTraits, HICON, nullptr, ::DestroyIcon(h));
NB_HANDLE_TRAITS(HlocalTraits, HLOCAL, nullptr, ::LocalFree(h));
NB_HANDLE_TRAITS(HinternetTraits, HINTERNET, nullptr, ::InternetCloseHandle(h));
// Texts the system allocates with GlobalAlloc for the caller.
NB_HANDLE_TRAITS(GlobalTextTraits, char*, nullptr, ::GlobalFree(h));
NB_HANDLE_TRAITS(CertChainTraits, PCCERT_CHAIN_CONTEXT, nullptr, ::CertFreeCertificateChain(h));
NB_HANDLE_TRAITS(ScHandleTraits, SC_HANDLE, nullptr, ::CloseServiceHandle(h));
// Device contexts this process created itself (not ones borrowed with GetDC).
NB_HANDLE_TRAITS(HdcTraits, HDC, nullptr, ::DeleteDC(h));
// The device context of the whole screen, from GetDC(nullptr).
NB_HANDLE_TRAITS(ScreenDcTraits, HDC, nullptr, ::ReleaseDC(nullptr, h));
NB_HANDLE_TRAITS(BcryptAlgorithmTraits, BCRYPT_ALG_HANDLE, nullptr, ::BCryptCloseAlgorithmProvider(h, 0));
NB_HANDLE_TRAITS(BcryptKeyTraits, BCRYPT_KEY_HANDLE, nullptr, ::BCryptDestroyKey(h));
NB_HANDLE_TRAITS(BcryptHashTraits, BCRYPT_HASH_HANDLE, nullptr, ::BCryptDestroyHash(h));
#undef NB_HANDLE_TRAITS

using unique_handle = unique_any<HandleTraits>;
using unique_hfile = unique_any<FileHandleTraits>;
using unique_hfind = unique_any<FindHandleTraits>;
using unique_hkey = unique_any<HkeyTraits>;
using unique_hmodule = unique_any<HmoduleTraits>;
using unique_hwnd = unique_any<HwndTraits>;
using unique_hfont = unique_any<HfontTraits>;
using unique_hbitmap = unique_any<HbitmapTraits>;
using unique_hbrush = unique_any<HbrushTraits>;
using unique_cotaskmem = unique_any<CoTaskMemTraits>;
using unique_hicon = unique_any<HiconTraits>;
using unique_hlocal = unique_any<HlocalTraits>;
using unique_hinternet = unique_any<HinternetTraits>;
using unique_global_text = unique_any<GlobalTextTraits>;
using unique_cert_chain = unique_any<CertChainTraits>;
using unique_schandle = unique_any<ScHandleTraits>;
using unique_bcrypt_algorithm = unique_any<BcryptAlgorithmTraits>;
using unique_bcrypt_key = unique_any<BcryptKeyTraits>;
using unique_bcrypt_hash = unique_any<BcryptHashTraits>;

// A COM interface pointer owns one reference.
template <typename Interface>
struct ComTraits {
    using type = Interface*;
    static type invalid() { return nullptr; }
    static void close(type p) { p->Release(); }
};
template <typename Interface>
using unique_com = unique_any<ComTraits<Interface>>;
using unique_hdc = unique_any<HdcTraits>;
using unique_screen_dc = unique_any<ScreenDcTraits>;

// Keeps a GDI object selected into a device context for one scope and selects
// back what was there before. A null object selects nothing.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(dc && object ? ::SelectObject(dc, object) : nullptr) {}
    ~SelectedObject() {
        if (old_) ::SelectObject(dc_, old_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// The device context of one WM_PAINT: BeginPaint on the way in, EndPaint on the way out.
class PaintDc {
public:
    explicit PaintDc(HWND window) : window_(window), dc_(::BeginPaint(window, &paint_)) {}
    ~PaintDc() { ::EndPaint(window_, &paint_); }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;

    HDC get() const { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

}  // namespace nb
