/*
 * Checks that ShellResultCode maps each listed shell result to its error code, and that results
 * outside the table, such as 0 and 4, fall back to 9999.
 */
#include "core/project/shell_result_codes.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

TEST(ShellResultCodes, ShellFailuresMapToErrorCodes) {
    const struct {
        long long result;
        int code;
    } cases[] = {
        {2, 1000},  {3, 1002},  {5, 1004},  {8, 1012},  {11, 1003}, {26, 1014}, {27, 1005},
        {28, 1008}, {29, 1007}, {30, 1006}, {31, 1011}, {32, 1009}, {0, 9999},  {4, 9999},
    };
    for (const auto& c : cases) EXPECT_EQ(ShellResultCode(c.result), c.code) << c.result;
}

}  // namespace
}  // namespace nb
