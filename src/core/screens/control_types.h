#pragma once
// One class per control type. Each names its type code and stored class name
// (kTypeCode, kClassName), which its row in the table of control kinds
// (control_factory.cpp) reads, and lists its own stored fields once
// (VisitFields, in archive order with their XML names); see records/field_keys.h.
// Every type except the group box starts its own archive part with a
// version integer.
#include <cstdint>
#include <string>
#include <vector>

#include "core/screens/control_base.h"
#include "core/screens/list_items.h"
#include "core/records/with_own_fields.h"

namespace nb {

class CWIZCtrlButton : public WithOwnFields<CWIZCtrlButton, CWIZCtrlBase> {
public:
    static constexpr const char* kClassName = "CWIZCtrlButton";
    static constexpr std::int32_t kTypeCode = kControlButton;
    CWIZCtrlButton() : WithOwnFields(kTypeCode) {}
    const char* ClassName() const override { return kClassName; }

    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Int("FTButton", record.footerButton);
    }

    // 1 for the standard footer buttons, which the screen places itself.
    std::int32_t footerButton = 0;
};

class CWIZCtrlStaticText : public WithOwnFields<CWIZCtrlStaticText, CWIZCtrlBase> {
public:
    static constexpr const char* kClassName = "CWIZCtrlStaticText";
    static constexpr std::int32_t kTypeCode = kControlStaticText;
    CWIZCtrlStaticText() : WithOwnFields(kTypeCode) {}
    const char* ClassName() const override { return kClassName; }

    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Int("IsHeading", record.isHeading);
    }

    std::int32_t isHeading = 0;
};

class CWIZCtrlScrollingText : public WithOwnFields<CWIZCtrlScrollingText, CWIZCtrlBase> {
public:
    static constexpr const char* kClassName = "CWIZCtrlScrollingText";
    static constexpr std::int32_t kTypeCode = kControlScrollingText;
    CWIZCtrlScrollingText() : WithOwnFields(kTypeCode) {}
    const char* ClassName() const override { return kClassName; }

    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Int("IsHTML", record.isHtml);
        visitor.Int("TextAlign", record.textAlign);
        visitor.Int("VertScroll", record.verticalScrollBar);
        visitor.Int("HorizScroll", record.horizontalScrollBar);
        visitor.Int("RTLReadingOrder", record.rtlReadingOrder);
        visitor.Int("Style", record.style);
        visitor.Int("ReadOnly", record.readOnly);
        visitor.Int("SpecifyType", record.contentKind);
        visitor.Text("Variable", record.variable);
    }

    std::int32_t isHtml = 0;
    std::int32_t textAlign = 0;            // 0 left, 1 centre, 2 right
    std::int32_t verticalScrollBar = 1;
    std::int32_t horizontalScrollBar = 0;
    std::int32_t rtlReadingOrder = 0;
    std::int32_t style = 1;                // 1 multi-line, other single line
    std::int32_t readOnly = 0;
    std::int32_t contentKind = 1;          // 1 the text itself, 0 the file at filePath
    std::string variable;                  // session variable, with its percent signs
    // Read from the optional XML child `FilePath`; neither form writes it.
    std::string filePath;
    bool hasFilePath = false;

protected:
    void ReadOwnXml(const pugi::xml_node& controlElement) override;
    bool OwnFieldsEqual(const CWIZCtrlBase& other) const override;
};

class CWIZCtrlComboBox : public WithOwnFields<CWIZCtrlComboBox, CWIZCtrlBase> {
public:
    static constexpr const char* kClassName = "CWIZCtrlComboBox";
    static constexpr std::int32_t kTypeCode = kControlComboBox;
    CWIZCtrlComboBox() : WithOwnFields(kTypeCode) {}
    const char* ClassName() const override { return kClassName; }

    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Int("Sorted", record.sorted);
        visitor.Int("ShowShortcutFolders", record.showShortcutFolders);
        visitor.Int("PerUser", record.perUser);
        visitor.Text("Variable", record.variable);
        visitor.Int("Lines", record.lines);
        visitor.Int("ComboType", record.comboType);
    }

    std::int32_t sorted = 0;
    std::int32_t showShortcutFolders = 0;  // carried
    std::int32_t perUser = 1;              // carried
    std::string variable;                  // session variable, with its percent signs
    std::int32_t lines = 4;                // visible lines of the drop-down
    std::int32_t comboType = 1;            // 1 editable drop-down, other drop-down list

    // Not stored: the items as the window last held them, so the list
    // survives navigation (loaded from the screen's items text at first).
    std::vector<ComboItem> items;
    bool itemsKept = false;
    std::int32_t selectedIndex = -1;  // 0-based, -1 none
};

class CWIZCtrlRadioButton : public WithOwnFields<CWIZCtrlRadioButton, CWIZCtrlBase> {
public:
    static constexpr const char* kClassName = "CWIZCtrlRadioButton";
    static constexpr std::int32_t kTypeCode = kControlRadioButton;
    CWIZCtrlRadioButton() : WithOwnFields(kTypeCode) {}
    const char* ClassName() const override { return kClassName; }

    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Int("Group", record.groupStart);
        visitor.Int("StartID", record.groupFirstId);
        visitor.Int("EndID", record.groupLastId);
    }

    std::int32_t groupStart = 0;  // 1 starts a new group
    std::int32_t groupFirstId = 0;
    std::int32_t groupLastId = 0;
    // Not stored: the screen decides it each time it is shown.
    std::int32_t checked = 0;
};

class CWIZCtrlEditField : public WithOwnFields<CWIZCtrlEditField, CWIZCtrlBase> {
public:
    static constexpr const char* kClassName = "CWIZCtrlEditField";
    static constexpr std::int32_t kTypeCode = kControlEditField;
    CWIZCtrlEditField() : WithOwnFields(kTypeCode) {}
    const char* ClassName() const override { return kClassName; }

    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Int("TextAlign", record.textAlign);
        visitor.Int("VertScroll", record.verticalScrollBar);
        visitor.Int("HorizScroll", record.horizontalScrollBar);
        visitor.Int("RTLReadingOrder", record.rtlReadingOrder);
        visitor.Int("Style", record.style);
        visitor.Int("Mode", record.inputMode);
        visitor.Int("MaskReturnMode", record.maskReturnMode);
        visitor.Int("ReadOnly", record.readOnly);
        visitor.Int("StartNewRow", record.startNewRow);
        visitor.Int("SizeColumns", record.sizeColumns);
        visitor.Text("Variable", record.variable);
    }

    std::int32_t textAlign = 0;
    std::int32_t verticalScrollBar = 1;
    std::int32_t horizontalScrollBar = 0;
    std::int32_t rtlReadingOrder = 0;
    std::int32_t style = 0;           // 0 single line, 1 multi-line
    std::int32_t inputMode = 0;       // 0 plain, 1 password, 2 input mask
    std::int32_t maskReturnMode = 0;  // carried
    std::int32_t readOnly = 0;        // carried
    std::int32_t startNewRow = 1;     // layout hints of the edit-field screen
    std::int32_t sizeColumns = 4;
    std::string variable;             // session variable, with its percent signs
};

class CWIZCtrlProgressBar : public WithOwnFields<CWIZCtrlProgressBar, CWIZCtrlBase> {
public:
    static constexpr const char* kClassName = "CWIZCtrlProgressBar";
    static constexpr std::int32_t kTypeCode = kControlProgressBar;
    CWIZCtrlProgressBar() : WithOwnFields(kTypeCode) {}
    const char* ClassName() const override { return kClassName; }

    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Int("Style", record.style);
        visitor.Int("Min", record.minimum);
        visitor.Int("Max", record.maximum);
        visitor.Int("XPStyleBars", record.themeStyleBars);
    }

    std::int32_t style = 0;  // 1 smooth bar
    std::int32_t minimum = 0;
    std::int32_t maximum = 100;
    std::int32_t themeStyleBars = 0;
};

class CWIZCtrlCheckBox : public WithOwnFields<CWIZCtrlCheckBox, CWIZCtrlBase> {
public:
    static constexpr const char* kClassName = "CWIZCtrlCheckBox";
    static constexpr std::int32_t kTypeCode = kControlCheckBox;
    CWIZCtrlCheckBox() : WithOwnFields(kTypeCode) {}
    const char* ClassName() const override { return kClassName; }

    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Int("Checked", record.checked);
        visitor.Text("Variable", record.variable);
    }

    std::int32_t checked = 0;
    std::string variable;  // script global that mirrors the state
};

class CWIZCtrlListBox : public WithOwnFields<CWIZCtrlListBox, CWIZCtrlBase> {
public:
    static constexpr const char* kClassName = "CWIZCtrlListBox";
    static constexpr std::int32_t kTypeCode = kControlListBox;
    CWIZCtrlListBox() : WithOwnFields(kTypeCode) {}
    const char* ClassName() const override { return kClassName; }

    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Int("Sorted", record.sorted);
        visitor.Int("ListType", record.listType);
        visitor.Int("MultiSelect", record.multiSelect);
    }

    std::int32_t sorted = 0;
    std::int32_t listType = 0;  // 0 plain list, 1 list with check boxes
    std::int32_t multiSelect = 0;

    // Not stored: the items while the list has no window (scripts may fill
    // it before it shows) and as the window last held them.
    std::vector<ListBoxItem> items;
    bool itemsKept = false;
    bool redraw = true;
};

// Nothing beyond the common fields, and no own archive part at all.
class CWIZCtrlGroupBox : public CWIZCtrlBase {
public:
    static constexpr const char* kClassName = "CWIZCtrlGroupBox";
    static constexpr std::int32_t kTypeCode = kControlGroupBox;
    CWIZCtrlGroupBox() : CWIZCtrlBase(kTypeCode) {}
    const char* ClassName() const override { return kClassName; }
};

}  // namespace nb
