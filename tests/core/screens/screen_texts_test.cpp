/*
 * Checks the string ids that ControlStringId builds from a screen type and a control. Each id is a
 * per-class prefix plus a number worked out from the control id. The id comes back empty when that
 * number would not fit in a 32-bit int. A screen type's own controls keep fixed names instead of
 * numbers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "core/screens/control_types.h"
#include "core/screens/screen_base.h"
#include "core/screens/screen_texts.h"

namespace nb {
namespace {

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// Builds a control of the given class with only its id set, on a custom screen unless another
// screen type is passed.
template <class Control>
std::string StringIdOf(std::int32_t id, std::int32_t screenType = kScreenCustom) {
    Control control;
    control.id = id;
    return ControlStringId(screenType, control);
}

// Each expected number is the id minus a per-class base, padded to two digits. For a button the
// base is 120, so 121 gives 01, 130 gives 10 and 0 gives -120. kIntMin + 120 gives exactly
// kIntMin, while kIntMin + 119 would need kIntMin - 1, so that id is empty. Check boxes use base
// 1299 and group boxes 1599.
TEST(ControlStringIds, NumberedIdsForEveryIdWhoseNumberIsAnInt) {
    struct Case {
        std::string stringId;
        std::string expected;
    } cases[] = {
        {StringIdOf<CWIZCtrlButton>(121), "IDS_CTRL_BUTTON_01"},
        {StringIdOf<CWIZCtrlButton>(130), "IDS_CTRL_BUTTON_10"},
        {StringIdOf<CWIZCtrlButton>(0), "IDS_CTRL_BUTTON_-120"},
        {StringIdOf<CWIZCtrlButton>(kIntMax), "IDS_CTRL_BUTTON_2147483527"},
        {StringIdOf<CWIZCtrlCheckBox>(1300), "IDS_CTRL_CHECK_BOX_01"},
        {StringIdOf<CWIZCtrlGroupBox>(1601), "IDS_CTRL_GROUP_BOX_02"},
        {StringIdOf<CWIZCtrlComboBox>(502), "IDS_CTRL_COMBOBOX_01_DEFAULT"},
        // The lowest ids whose numbers still fit.
        {StringIdOf<CWIZCtrlButton>(kIntMin + 120), "IDS_CTRL_BUTTON_-2147483648"},
        {StringIdOf<CWIZCtrlGroupBox>(kIntMin + 1599), "IDS_CTRL_GROUP_BOX_-2147483648"},
        // One below: no string id rather than an overflow.
        {StringIdOf<CWIZCtrlButton>(kIntMin + 119), ""},
        {StringIdOf<CWIZCtrlButton>(-2147483548), ""},
        {StringIdOf<CWIZCtrlGroupBox>(kIntMin + 1598), ""},
        {StringIdOf<CWIZCtrlButton>(kIntMin), ""},
        {StringIdOf<CWIZCtrlStaticText>(kIntMin), ""},
        // A screen type's own controls keep their fixed ids.
        {StringIdOf<CWIZCtrlButton>(kFooterNextButtonId), "IDS_CTRL_BUTTON_NEXT"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.stringId, c.expected);
}

}  // namespace
}  // namespace nb
