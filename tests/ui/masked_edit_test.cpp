// The input mask of masked edits: which characters each place takes, how
// literals are skipped, and the two texts a masked input gives back.
#include <gtest/gtest.h>

#include "ui/dialogs/masked_edit.h"

namespace nb {
namespace {

TEST(MaskedInput, PlacesTakeTheirCharactersAndSkipLiterals) {
    const struct {
        const char* mask;
        char prompt;
        const char* typed;
        const char* displayed;
        const char* data;
    } cases[] = {
        {"(###) ###-####", '_', "5551234567", "(555) 123-4567", "5551234567"},
        {"##-##", '_', "1a2", "12-__", "12"},          // a letter does not fit a digit place
        {">?<?", ' ', "abCD", "AbcD", "AbcD"},         // ">" and "<" change the case
        {"\\##", ' ', "12", "#1", "1"},                // "\" makes "#" a literal
        {"A?", '*', "1a", "1a", "1a"},
        {"A?", '*', "a1", "a*", "a"},                  // a digit does not fit "?"
        {"&&", ' ', "\x01!", "! ", "!"},               // control characters are not printable
        {"##", '\0', "", "  ", ""},                    // no prompt symbol: a space
    };
    for (const auto& c : cases) {
        MaskedInputDialog input(c.mask, c.prompt);
        input.SetData(c.typed);
        EXPECT_EQ(input.Displayed(), c.displayed) << c.mask << " " << c.typed;
        EXPECT_EQ(input.Data(), c.data) << c.mask << " " << c.typed;
    }
}

TEST(MaskedInput, ClearingAPlaceLeavesItsPrompt) {
    MaskedInputDialog input("##-##", '_');
    input.SetData("1234");
    const int place = input.PreviousInputPlace(4);  // the "3" after the literal
    ASSERT_EQ(place, 3);
    input.Clear(place);
    EXPECT_EQ(input.Displayed(), "12-_4");
    EXPECT_EQ(input.Data(), "124");
    EXPECT_EQ(input.PreviousInputPlace(3), 1);  // the literal is skipped
}

}  // namespace
}  // namespace nb
