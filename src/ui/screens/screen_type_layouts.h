#pragma once
// The layouts of the screen types, one function each; screen_layouts.cpp
// maps the type codes to them.
namespace nb {

class ScreenView;
struct ControlMessage;

void LayoutStaticText(ScreenView& screen);
void LayoutScrollingText(ScreenView& screen);
void LayoutLicenseAgreement(ScreenView& screen);
void LicenseAgreementMessage(ScreenView& screen, ControlMessage& message);
void LayoutBetweenInstructions(ScreenView& screen);
void LayoutCustom(ScreenView& screen);
void LayoutInstallFolder(ScreenView& screen);
void LayoutShortcutFolder(ScreenView& screen);
void LayoutComboBoxes(ScreenView& screen);
void LayoutEditFields(ScreenView& screen);
void LayoutButtons(ScreenView& screen);

}  // namespace nb
