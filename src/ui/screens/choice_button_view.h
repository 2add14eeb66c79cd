#pragma once
// Check boxes and radio buttons drawn by the engine: a glyph (themed where the
// desktop is themed and the style uses system colours, else a classic box or
// circle in the style's colours) beside the text, over the body colour.
#include <memory>

#include "ui/screens/control_view.h"
#include "ui/screens/theme_library.h"

namespace nb {

class ChoiceButtonView : public ControlView {
public:
    ChoiceButtonView(ScreenView& screen, CWIZCtrlBase& record, bool radio) : ControlView(screen, record), radio_(radio) {}

    bool CreateWindowFor(HWND canvas) override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;
    void OnCommand(int notification) override;
    bool OnMnemonic(char key) override;

    virtual bool Checked() const = 0;
    // Changes the state as a script does: no control message.
    virtual void SetChecked(bool checked) = 0;
    // What a click does to the state, then message 110 with `Checked`.
    void Click();

protected:
    virtual void ToggleOnClick() = 0;
    void Redraw();

private:
    void DrawClassicBox(HDC dc, const RECT& glyph, bool pressed, bool disabled);
    void DrawClassicCircle(HDC dc, const RECT& glyph, bool pressed, bool disabled);

    bool radio_;
    std::unique_ptr<ThemeImageCache> themeCache_;
};

class CheckBoxView : public ChoiceButtonView {
public:
    CheckBoxView(ScreenView& screen, CWIZCtrlBase& record) : ChoiceButtonView(screen, record, false) {}

    bool CreateWindowFor(HWND canvas) override;
    bool Checked() const override;
    void SetChecked(bool checked) override;

protected:
    void ToggleOnClick() override { SetChecked(!Checked()); }

private:
    // The script global named by the record mirrors the state.
    void Bind();
};

class RadioButtonView : public ChoiceButtonView {
public:
    RadioButtonView(ScreenView& screen, CWIZCtrlBase& record) : ChoiceButtonView(screen, record, true) {}

    bool Checked() const override;
    // Checking one unchecks the others of its group.
    void SetChecked(bool checked) override;
    // True when both belong to the same group of the screen: the id range
    // their records name, else the run of radio buttons in tab order that a
    // group flag starts.
    bool SameGroup(const RadioButtonView& other) const;

protected:
    void ToggleOnClick() override { SetChecked(true); }

private:
    int GroupRun() const;
};

}  // namespace nb
