// A GUI program whose only job is to raise message boxes for the dialog
// watcher's tests:
//   nb_msgbox_probe <text> [twice]
// shows <text> in an OK/Cancel box captioned "Probe" (with "twice", a second
// box "<text> again" follows) and exits with 7 if the last box got OK, 8 if it
// got Cancel, 9 if the box could not be shown.

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kPressedOk = 7;
constexpr int kPressedCancel = 8;
constexpr int kNoBox = 9;

int Ask(const std::string& text) {
    switch (MessageBoxA(nullptr, text.c_str(), "Probe", MB_OKCANCEL | MB_ICONWARNING)) {
        case IDOK: return kPressedOk;
        case IDCANCEL: return kPressedCancel;
        default: return kNoBox;
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // The C runtime's argv: the same parsing every engine program gets.
    const std::string text = __argc > 1 ? __argv[1] : "Probe";
    const bool twice = __argc > 2 && std::strcmp(__argv[2], "twice") == 0;
    int answer = Ask(text);
    if (twice && answer != kNoBox) answer = Ask(text + " again");
    return answer;
}
