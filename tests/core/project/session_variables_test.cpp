#include "core/project/session_variables.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace nb {
namespace {

TEST(SessionVariables, ExpansionReachesAFixedPointWhateverTheOrder) {
    SessionVariableManager vars;
    vars.Set("%Log%", "%Folder%\\log.txt");
    vars.Set("%Folder%", "C:\\%Name%");
    vars.Set("%Name%", "App");
    EXPECT_EQ(vars.Expand("[%Log%]"), "[C:\\App\\log.txt]");
    EXPECT_EQ(vars.Expand("%Undefined% %folder%"), "%Undefined% %folder%");  // names are case-sensitive
    EXPECT_EQ(vars.Get("%Undefined%"), "%Undefined%");
    EXPECT_EQ(vars.Expand(""), "");
}

TEST(SessionVariables, SelfReferenceStopsAfterTheBoundedPasses) {
    SessionVariableManager vars;
    vars.Set("%A%", "x%B%");
    vars.Set("%B%", "%A%");
    vars.Set("", "never used");
    const std::string expanded = vars.Expand("%A%");
    // Each pass adds one "x": the bound, not the text, ends the expansion.
    EXPECT_EQ(expanded.size(), static_cast<size_t>(SessionVariableManager::kMaxExpansionPasses) + 3);
    EXPECT_EQ(expanded.substr(0, 3), "xxx");
}

TEST(SessionVariables, ATextThatDoublesEveryPassStopsBelowTheLengthBound) {
    SessionVariableManager vars;
    vars.Set("%A%", "%A%%A%");
    // Pass n holds 3 * 2^n characters; the pass to 3 * 2^19 would pass 1 MiB,
    // so expansion returns the text of the pass before it.
    const std::string expanded = vars.Expand("%A%");
    EXPECT_EQ(expanded.size(), std::size_t{3} << 18);
    EXPECT_LE(expanded.size(), SessionVariableManager::kMaxExpandedLength);
}

// Chained doubling variables fill the text with percent signs up to the
// length bound, one variable changes at every pass so the passes go on, and a
// hundred names that never match are searched for in the whole text each
// time: 1.5 KB of variables that, unbounded, examine two billion characters
// (15 s of an optimised build here).
TEST(SessionVariables, TheWorkOfAllPassesTogetherIsBounded) {
    SessionVariableManager vars;
    for (int i = 16; i >= 0; --i) {
        const std::string inner = i == 0 ? "%%" : "%D" + std::to_string(i - 1) + "%";
        vars.Set("%D" + std::to_string(i) + "%", inner + inner);
    }
    vars.Set("%C%", "%C%y");
    for (int i = 0; i < 100; ++i) vars.Set("%%%%%%%z" + std::to_string(i), "never");
    std::uint64_t examined = 0;
    const std::string expanded = vars.Expand("%C%%D16%", &examined);
    EXPECT_LE(examined, SessionVariableManager::kMaxExpansionWork + 8 * 118);
    EXPECT_LE(expanded.size(), SessionVariableManager::kMaxExpandedLength);
    EXPECT_EQ(expanded.compare(0, 4, "%C%y"), 0);

    // An ordinary text expands as before, with a few hundred characters examined.
    vars.Set("%AppFolder%", "C:\\App");
    EXPECT_EQ(vars.Expand("%AppFolder%\\log.txt", &examined), "C:\\App\\log.txt");
    EXPECT_LT(examined, 10000u);
}

TEST(SessionVariables, GrowthWithinOnePassIsBoundedToo) {
    // Each variable doubles the next one's name, all in one pass: unbounded,
    // the text would reach 2^30 characters.
    SessionVariableManager vars;
    for (int i = 0; i < 30; ++i) {
        const std::string next = "%V" + std::to_string(i + 1) + "%";
        vars.Set("%V" + std::to_string(i) + "%", next + next);
    }
    // Already the first pass would pass the bound, so the text comes back as given.
    EXPECT_EQ(vars.Expand("[%V0%]"), "[%V0%]");

    // A text already longer than the bound may still be expanded within its own length.
    const std::string longText = std::string(SessionVariableManager::kMaxExpandedLength, 'a') + "%Short%";
    vars.Set("%Short%", "b");
    EXPECT_EQ(vars.Expand(longText), std::string(SessionVariableManager::kMaxExpandedLength, 'a') + "b");
}

TEST(SessionVariables, AppFolderIsTrimmedAndSetsTheDrive) {
    struct Case {
        const char* value;
        const char* folder;
        const char* drive;
    } cases[] = {
        {"  c:\\Program Files\\App  ", "c:\\Program Files\\App", "C:"},
        {"\\\\server\\share\\App", "\\\\server\\share\\App", "\\\\server"},
    };
    for (const Case& c : cases) {
        SessionVariableManager vars;
        vars.Set("%AppFolder%", c.value);
        EXPECT_EQ(vars.Get("%AppFolder%"), c.folder);
        EXPECT_EQ(vars.Get("%AppDrive%"), c.drive);
    }
    SessionVariableManager relative;
    relative.Set("%AppFolder%", "App");
    EXPECT_FALSE(relative.Has("%AppDrive%"));
}

TEST(SessionVariables, BuiltInsGoAndOthersKeepTheirPlace) {
    SessionVariableManager vars;
    vars.Set("%TempFolder%", "old", kBuiltInVariable);
    vars.Set("%WindowsFolder%", "project value", 10);
    vars.Set("%X%", "1");
    vars.DeleteBuiltIns();
    vars.Set("%WindowsFolder%", "C:\\windows", kBuiltInVariable);
    ASSERT_EQ(vars.Variables().size(), 2u);
    EXPECT_EQ(vars.Variables()[0].name, "%WindowsFolder%");
    EXPECT_EQ(vars.Variables()[0].value, "C:\\windows");
    EXPECT_EQ(vars.Variables()[0].category, 10);
    vars.Remove("%X%");
    EXPECT_FALSE(vars.Has("%X%"));
}

}  // namespace
}  // namespace nb
