/*
 * Tests how TakeUniqueFontName keeps font names distinct by adding counters, and how FontFileStem
 * makes a name usable as a file stem.
 */
#include "core/project/font_names.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

TEST(FontNames, LaterFontsOfATakenNameGetTheFirstFreeCounter) {
    std::vector<std::string> used;
    const char* const names[] = {"Brand", "brand", "BRAND", "Brand_1x", "Other", "brand_2"};
    // Names clash regardless of case. "brand" takes _1; "BRAND" finds _1 taken and takes _2;
    // "Brand_1x" is free; "brand_2" clashes with "BRAND_2" and becomes brand_2_1. Each result is
    // appended to used in turn.
    const char* const expected[] = {"Brand", "brand_1", "BRAND_2", "Brand_1x", "Other", "brand_2_1"};
    for (size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(TakeUniqueFontName(names[i], used), expected[i]);
    EXPECT_EQ(used, std::vector<std::string>(std::begin(expected), std::end(expected)));
}

TEST(FontNames, FileStemsReplaceTheCharactersFileNamesCannotHold) {
    EXPECT_EQ(FontFileStem("Brand:Bold"), "Brand_Bold");
    EXPECT_EQ(FontFileStem("a/b\\c*d?e\"f<g>h|i"), "a_b_c_d_e_f_g_h_i");
    EXPECT_EQ(FontFileStem("Plain Name"), "Plain Name");
}

}  // namespace
}  // namespace nb
