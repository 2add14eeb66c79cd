#pragma once
// Dialog templates built in memory, so a dialog needs no resource script and
// the test programs, which link no engine resources, can create it too.
#include <windows.h>

#include <string>
#include <vector>

namespace nb {

// The system's predefined control classes, by atom.
constexpr WORD kDialogButtonClass = 0x0080;
constexpr WORD kDialogEditClass = 0x0081;
constexpr WORD kDialogStaticClass = 0x0082;

class DialogTemplate {
public:
    // Sizes and positions in dialog units. The font is used when the style
    // has DS_SETFONT.
    DialogTemplate(DWORD style, DWORD exStyle, short x, short y, short cx, short cy, const std::string& title,
                   WORD pointSize, const std::string& typeface);

    void AddControl(DWORD style, DWORD exStyle, short x, short y, short cx, short cy, WORD id, WORD classAtom,
                    const std::string& text);
    // A control of a registered class named by its name (common controls).
    void AddControl(DWORD style, DWORD exStyle, short x, short y, short cx, short cy, WORD id,
                    const std::string& className, const std::string& text);

    // The template, ready for CreateDialogIndirectParam; valid while the
    // vector lives.
    const std::vector<WORD>& Words() const { return words_; }

private:
    void BeginControl(DWORD style, DWORD exStyle, short x, short y, short cx, short cy, WORD id);
    void EndControl(const std::string& text);
    void AppendText(const std::string& text);  // wide, zero-terminated
    void AppendDword(DWORD value);
    void AlignToDword();

    std::vector<WORD> words_;
};

}  // namespace nb
