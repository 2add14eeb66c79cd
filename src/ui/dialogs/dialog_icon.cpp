/*
 * Maps a script's numeric icon type to one of the supported kinds, and each kind to a stock system
 * icon.
 */
#include "ui/dialogs/dialog_icon.h"

namespace nb {

int NormaliseIconType(double value) {
    // A value out of range or NaN gives no icon; a fraction, or a whole value that matches no
    // listed type, gives information.
    if (!(value >= 0 && value <= kIconInformation)) return kIconNone;  // NaN too
    const int type = static_cast<int>(value);
    if (type != value) return kIconInformation;
    if (type == kIconNone || type == kIconStop || type == kIconQuestion || type == kIconExclamation) return type;
    return kIconInformation;
}

HICON SystemIconFor(int iconType) {
    switch (iconType) {
        case kIconStop: return ::LoadIcon(nullptr, IDI_HAND);
        case kIconQuestion: return ::LoadIcon(nullptr, IDI_QUESTION);
        case kIconExclamation: return ::LoadIcon(nullptr, IDI_EXCLAMATION);
        case kIconInformation: return ::LoadIcon(nullptr, IDI_ASTERISK);
        default: return nullptr;
    }
}

}  // namespace nb
