/*
 * Each of the four screen classes takes its type code and stored class name from constants that
 * its type-table row reads. Each passes kDeferredReset to its base and then calls its own Reset.
 * Each lists its stored fields in VisitFields, which WithOwnFields uses for both forms. Only the
 * license agreement has a field of its own; the other three visit nothing, so their own archive
 * part is just the version integer.
 */
#pragma once
// Navigation screen types whose body is one main control: static text,
// scrolling text, license agreement and list box.
#include <cstdint>

#include "core/records/with_own_fields.h"
#include "core/screens/screen_families.h"

namespace nb {

// 100: body text 200 and heading 300.
class CWIZScreenStaticText : public WithOwnFields<CWIZScreenStaticText, CWIZScreenNavigateBtnsBase> {
public:
    static constexpr const char* kClassName = "CWIZScreenStaticText";
    static constexpr std::int32_t kTypeCode = kScreenStaticText;
    static constexpr std::int32_t kBodyTextId = 200;
    static constexpr std::int32_t kHeadingId = 300;
    // A virtual call made while the base is still being built would not reach this override, so
    // the reset runs here once the whole object exists.
    CWIZScreenStaticText() : WithOwnFields(kDeferredReset) { Reset(); }
    const char* ClassName() const override { return kClassName; }
    void Reset() override;

    // Nothing to visit: WithOwnFields writes only the version integer 1 to the archive, and it
    // adds no XML elements.
    template <class Record, class Visitor>
    static void VisitFields(Record&, Visitor&) {}
};

// 105: scrolling text 400.
class CWIZScreenScrollingText : public WithOwnFields<CWIZScreenScrollingText, CWIZScreenNavigateBtnsBase> {
public:
    static constexpr const char* kClassName = "CWIZScreenScrollingText";
    static constexpr std::int32_t kTypeCode = kScreenScrollingText;
    static constexpr std::int32_t kScrollingTextId = 400;
    CWIZScreenScrollingText() : WithOwnFields(kDeferredReset) { Reset(); }
    const char* ClassName() const override { return kClassName; }
    void Reset() override;

    template <class Record, class Visitor>
    static void VisitFields(Record&, Visitor&) {}
};

// 125: scrolling text 400, radio buttons agree 602 and do-not-agree 603.
class CWIZScreenLicenseAgreement : public WithOwnFields<CWIZScreenLicenseAgreement, CWIZScreenNavigateBtnsBase> {
public:
    static constexpr const char* kClassName = "CWIZScreenLicenseAgreement";
    static constexpr std::int32_t kTypeCode = kScreenLicenseAgreement;
    static constexpr std::int32_t kScrollingTextId = 400;
    static constexpr std::int32_t kAgreeRadioId = 602;
    static constexpr std::int32_t kDisagreeRadioId = 603;
    CWIZScreenLicenseAgreement() : WithOwnFields(kDeferredReset) { Reset(); }
    const char* ClassName() const override { return kClassName; }
    void Reset() override;

    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        // Stored in the archive after the version integer, and in XML as the element Checked.
        visitor.Int("Checked", record.checked);
    }

    std::int32_t checked = 0;  // 0 agree selected, 1 do not agree selected
};

// 160: top instructions, list box 1400, bottom instructions.
class CWIZScreenListBox : public WithOwnFields<CWIZScreenListBox, CWIZScreenNavigateBtnsBase> {
public:
    static constexpr const char* kClassName = "CWIZScreenListBox";
    static constexpr std::int32_t kTypeCode = kScreenListBox;
    static constexpr std::int32_t kListBoxId = 1400;
    CWIZScreenListBox() : WithOwnFields(kDeferredReset) { Reset(); }
    const char* ClassName() const override { return kClassName; }
    void Reset() override;

    template <class Record, class Visitor>
    static void VisitFields(Record&, Visitor&) {}
};

}  // namespace nb
