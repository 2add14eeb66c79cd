/*
 * Implements the two screen families. Each Reset runs the base Reset, which clears everything, and
 * then appends the family's footer buttons. Each EnsureStandardEvents applies a fixed event set
 * through ApplyStandardEvents. The progress family also stores a mode that chooses between two
 * event sets, so its archive writes the mode ahead of the base fields and its XML hooks read,
 * write and compare it.
 */
#include "core/screens/screen_families.h"

#include "core/screens/control_types.h"
#include "core/project/xml_text.h"

namespace nb {

namespace {

// Footer buttons sort around the screen's own controls: Next and Cancel
// first, Help and Back last.
constexpr std::int32_t kNextTabOrder = -10;
constexpr std::int32_t kCancelTabOrder = -9;
// Help and Back at 75 and 76 sort after any screen control whose tab order is below 75.
constexpr std::int32_t kHelpTabOrder = 75;
constexpr std::int32_t kBackTabOrder = 76;
constexpr std::int32_t kProgressCancelTabOrder = -10;

const std::vector<StandardEvent>& NavigationEvents() {
    // Built once on first call and returned by reference, so each Reset or Read reuses the same
    // set.
    static const std::vector<StandardEvent> events = {
        {"On Preload", "", ""},
        {"On Back", "", "Screen.Back();"},
        {"On Next", "", "Screen.Next();"},
        {"On Cancel", "", "if g_ConfirmSetupAbort() then\r\n\tApplication.Exit();\r\nend"},
        {"On Help", "", ""},
        {"On Ctrl Message", "number e_CtrlID, number e_MsgID, table e_Details", ""},
    };
    return events;
}

const std::vector<StandardEvent>& ProgressWorkEvents() {
    static const std::vector<StandardEvent> events = {
        {"On Preload", "", ""},
        {"On Start", "", ""},
        {"On Finish", "", ""},
        {"On Cancel", "", ""},
    };
    return events;
}

const std::vector<StandardEvent>& WhileInstallingEvents() {
    static const std::vector<StandardEvent> events = {
        {"On Preload", "", ""},
        {"On Progress", "number e_Stage, string e_CurrentItemText, number e_CurrentItemPct, number e_StagePct", ""},
        {"On Cancel", "", ""},
    };
    return events;
}

}  // namespace

// --- CWIZScreenNavigateBtnsBase ---

void CWIZScreenNavigateBtnsBase::Reset() {
    CWIZScreenBase::Reset();
    // The controls list holds Next, Back, Cancel and Help in that order; their tab orders, not
    // this order, set keyboard order.
    AddControl<CWIZCtrlButton>(kFooterNextButtonId, kNextTabOrder).footerButton = 1;
    AddControl<CWIZCtrlButton>(kFooterBackButtonId, kBackTabOrder).footerButton = 1;
    AddControl<CWIZCtrlButton>(kFooterCancelButtonId, kCancelTabOrder).footerButton = 1;
    AddControl<CWIZCtrlButton>(kFooterHelpButtonId, kHelpTabOrder).footerButton = 1;
}

void CWIZScreenNavigateBtnsBase::EnsureStandardEvents() { ApplyStandardEvents(NavigationEvents()); }

// --- CWIZProgressScreenBase ---

void CWIZProgressScreenBase::Reset() {
    // Zeroed before the base Reset because that Reset calls EnsureStandardEvents, which reads the
    // mode; a nonzero mode left over would pick the installing set.
    whileInstallingMode = 0;
    CWIZScreenBase::Reset();
    AddControl<CWIZCtrlButton>(kFooterCancelButtonId, kProgressCancelTabOrder).footerButton = 1;
}

void CWIZProgressScreenBase::EnsureStandardEvents() {
    // Example: mode 1 gives "On Preload", "On Progress" and "On Cancel", so a "On Start" event
    // already present is deleted.
    ApplyStandardEvents(whileInstallingMode != 0 ? WhileInstallingEvents() : ProgressWorkEvents());
}

void CWIZProgressScreenBase::Read(ArchiveReader& reader) {
    reader.ReadInt32();
    // Read before the base fields so that EnsureStandardEvents, called inside the base Read, sees
    // this screen's mode.
    whileInstallingMode = reader.ReadInt32();
    CWIZScreenBase::Read(reader);
}

void CWIZProgressScreenBase::Write(ArchiveWriter& writer) const {
    writer.WriteInt32(1);
    writer.WriteInt32(whileInstallingMode);
    CWIZScreenBase::Write(writer);
}

void CWIZProgressScreenBase::ReadOwnXml(const pugi::xml_node& screenElement) {
    CWIZScreenBase::ReadOwnXml(screenElement);
    ReadChildInteger(screenElement, "IsWhileInstallingMode", whileInstallingMode);
}

void CWIZProgressScreenBase::WriteOwnXml(pugi::xml_node screenElement) const {
    CWIZScreenBase::WriteOwnXml(screenElement);
    AppendIntegerElement(screenElement, "IsWhileInstallingMode", whileInstallingMode);
}

bool CWIZProgressScreenBase::OwnFieldsEqual(const CWIZScreenBase& other) const {
    // The static_cast is valid because operator== compared typeid before calling this.
    return CWIZScreenBase::OwnFieldsEqual(other) &&
           whileInstallingMode == static_cast<const CWIZProgressScreenBase&>(other).whileInstallingMode;
}

}  // namespace nb
