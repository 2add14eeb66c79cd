/*
 * Declares the progress-bars and scrolling-text-progress screen records. Each takes its hooks from
 * WithOwnFields over CWIZProgressScreenBase. Its VisitFields lists nothing, so the type keeps no
 * fields of its own. Its type code, control ids and the Reset layout are all it adds.
 */
#pragma once
// The two progress screen types: progress bars and scrolling text progress.
#include <cstdint>

#include "core/records/with_own_fields.h"
#include "core/screens/screen_families.h"

namespace nb {

// 130: top instructions 203, labels 211 and 212, bar 900, labels 213 and
// 214, bar 901.
class CWIZScreenProgressBars : public WithOwnFields<CWIZScreenProgressBars, CWIZProgressScreenBase> {
public:
    static constexpr const char* kClassName = "CWIZScreenProgressBars";
    static constexpr std::int32_t kTypeCode = kScreenProgressBars;
    // First of four consecutive label ids (211 to 214); Reset adds 1, 2 and 3 to it.
    static constexpr std::int32_t kFirstLabelId = 211;
    static constexpr std::int32_t kFirstBarId = 900;
    static constexpr std::int32_t kSecondBarId = 901;

    // The base is told to defer its reset, and this body calls Reset, where virtual dispatch
    // reaches this class's override.
    CWIZScreenProgressBars() : WithOwnFields(kDeferredReset) { Reset(); }
    const char* ClassName() const override { return kClassName; }
    void Reset() override;

    // Empty on purpose: no own fields to archive, write as XML or compare.
    template <class Record, class Visitor>
    static void VisitFields(Record&, Visitor&) {}
};

// 155: top instructions 203, scrolling text 400, bottom instructions 204.
class CWIZScreenScrollingTextProgress
    : public WithOwnFields<CWIZScreenScrollingTextProgress, CWIZProgressScreenBase> {
public:
    static constexpr const char* kClassName = "CWIZScreenScrollingTextProgress";
    static constexpr std::int32_t kTypeCode = kScreenScrollingTextProgress;
    // Id of the scrolling-text control that Reset places between the two instruction texts.
    static constexpr std::int32_t kScrollingTextId = 400;

    CWIZScreenScrollingTextProgress() : WithOwnFields(kDeferredReset) { Reset(); }
    const char* ClassName() const override { return kClassName; }
    void Reset() override;

    template <class Record, class Visitor>
    static void VisitFields(Record&, Visitor&) {}
};

}  // namespace nb
