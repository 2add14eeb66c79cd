#pragma once
// A decoded picture (BMP, JPEG, PNG or GIF) held as a 32-bit bitmap with
// premultiplied alpha, decoded by the system's imaging component.
#include <string>

#include "sys/handle.h"

namespace nb {

class Picture {
public:
    // False, and an empty picture, when the file is missing or not a picture
    // the system can decode.
    bool Load(const std::string& path);
    void Reset() { bitmap_.reset(); width_ = height_ = 0; }

    bool Empty() const { return !bitmap_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Draws the picture at its own size with its top-left corner at (x, y).
    void Draw(HDC target, int x, int y) const;

private:
    unique_hbitmap bitmap_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace nb
