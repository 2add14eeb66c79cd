#pragma once
// The icon types scripts give the stock dialogs, numbered as for message boxes.
#include <windows.h>

namespace nb {

constexpr int kIconNone = 0;
constexpr int kIconStop = 16;
constexpr int kIconQuestion = 32;
constexpr int kIconExclamation = 48;
constexpr int kIconInformation = 64;

// Below 0 or above 64: no icon; any other value that names no icon: information.
int NormaliseIconType(double value);

// The shared system icon of a normalised type; nullptr for none.
HICON SystemIconFor(int iconType);

}  // namespace nb
