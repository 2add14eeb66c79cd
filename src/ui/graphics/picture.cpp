/*
 * Decodes an image file with the Windows Imaging Component into a top-down, 32-bit, premultiplied
 * BGRA DIB section, and draws it with per-pixel alpha. Load converts the first frame and copies
 * its pixels straight into the section's bits. Only a load that succeeds all the way sets bitmap_
 * and the size. Draw selects the bitmap into a memory DC and alpha-blends it at its own size.
 */
#include "ui/graphics/picture.h"

#include <wincodec.h>


#include "sys/ansi_text.h"
#include "sys/com_apartment.h"

namespace nb {

bool Picture::Load(const std::string& path) {
    Reset();
    if (path.empty()) return false;
    ComApartment com;  // declared first: the interfaces below go before it
    unique_com<IWICImagingFactory> factory;
    if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                  reinterpret_cast<void**>(factory.put()))))
        return false;
    const std::wstring widePath = AnsiToWide(path);
    unique_com<IWICBitmapDecoder> decoder;
    if (FAILED(factory.get()->CreateDecoderFromFilename(widePath.c_str(), nullptr, GENERIC_READ,
                                                        WICDecodeMetadataCacheOnDemand, decoder.put())))
        return false;
    unique_com<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder.get()->GetFrame(0, frame.put()))) return false;
    unique_com<IWICBitmapSource> converted;
    // Premultiplied, because AlphaBlend with AC_SRC_ALPHA expects colours already multiplied by
    // their alpha.
    if (FAILED(::WICConvertBitmapSource(GUID_WICPixelFormat32bppPBGRA, frame.get(), converted.put()))) return false;
    UINT width = 0, height = 0;
    // The 16384 cap keeps the buffer size within a UINT: 16384 × 4 × 16384 is 2^30.
    if (FAILED(converted.get()->GetSize(&width, &height)) || width == 0 || height == 0 || width > 16384 ||
        height > 16384)
        return false;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = -static_cast<LONG>(height);  // top-down rows, as the decoder gives them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    unique_hbitmap bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return false;
    // Rows of 32-bit pixels are already DWORD-aligned, so the DIB's row size is exactly width × 4.
    const UINT stride = width * 4;
    if (FAILED(converted.get()->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)))) return false;
    bitmap_ = std::move(bitmap);
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    return true;
}

void Picture::Draw(HDC target, int x, int y) const {
    if (!bitmap_) return;
    unique_hdc source(::CreateCompatibleDC(target));
    // selected is declared after source, so the bitmap is deselected before the memory DC goes.
    SelectedObject selected(source.get(), bitmap_.get());
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::AlphaBlend(target, x, y, width_, height_, source.get(), 0, 0, width_, height_, blend);
}

}  // namespace nb
