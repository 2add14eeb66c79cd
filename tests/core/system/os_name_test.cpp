/*
 * Tests OperatingSystemName, which names Windows from the platform, version, build and product
 * type. Also tests ClassifyLegacyOs with LegacyOsName, an older naming that ends at XP.
 */
#include "core/system/os_name.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

// The numbers are platform, major, minor, build and product type. Type 1 gives the desktop names,
// while the other types tried give server names. On 10.0, desktop builds from 22000 are Windows
// 11, and servers are told apart by build: 14393, 17763, and 20348 or later. Version 5.2 of type 1
// is XP, and versions not named here give an empty name.
TEST(OsName, NamesFollowVersionBuildAndProductType) {
    struct Case {
        OsVersionNumbers version;
        const char* name;
    } cases[] = {
        {{1, 4, 0, 950, 0}, "Windows 95"},
        {{1, 4, 10, 1998, 0}, "Windows 98"},
        {{1, 4, 90, 3000, 0}, "Windows ME"},
        {{2, 3, 51, 1057, 1}, "Windows NT 3"},
        {{2, 4, 0, 1381, 1}, "Windows NT 4"},
        {{2, 5, 0, 2195, 1}, "Windows 2000"},
        {{2, 5, 1, 2600, 1}, "Windows XP"},
        {{2, 5, 2, 3790, 1}, "Windows XP"},
        {{2, 5, 2, 3790, 3}, "Windows Server 2003"},
        {{2, 6, 0, 6002, 1}, "Windows Vista"},
        {{2, 6, 0, 6002, 2}, "Windows Server 2008"},
        {{2, 6, 1, 7601, 1}, "Windows 7"},
        {{2, 6, 1, 7601, 3}, "Windows Server 2008 R2"},
        {{2, 6, 2, 9200, 1}, "Windows 8"},
        {{2, 6, 3, 9600, 3}, "Windows Server 2012 R2"},
        {{2, 10, 0, 19045, 1}, "Windows 10"},
        {{2, 10, 0, 22000, 1}, "Windows 11"},
        {{2, 10, 0, 21999, 1}, "Windows 10"},
        {{2, 10, 0, 22000, 3}, "Windows Server 2022"},
        {{2, 10, 0, 20348, 3}, "Windows Server 2022"},
        {{2, 10, 0, 17763, 3}, "Windows Server 2019"},
        {{2, 10, 0, 14393, 3}, "Windows Server 2016"},
        {{2, 6, 4, 9800, 1}, ""},
        {{2, 11, 0, 30000, 1}, ""},
        {{3, 10, 0, 0, 1}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OperatingSystemName(c.version), c.name)
            << c.version.platform << " " << c.version.major << "." << c.version.minor << "." << c.version.build;
    }
}

// Platform 1 with major 3 still gives Windows 95, and version 5.2 is XP. Anything newer gives
// "Unknown OS" rather than an empty name.
TEST(OsName, TheOlderNamingStopsAtWindowsXp) {
    struct Case {
        unsigned platform, major, minor;
        const char* name;
    } cases[] = {
        {1, 3, 95, "Windows 95"}, {1, 4, 0, "Windows 95"},  {1, 4, 10, "Windows 98"},  {1, 4, 90, "Windows ME"},
        {2, 3, 51, "Windows NT 3"}, {2, 4, 0, "Windows NT 4"}, {2, 5, 0, "Windows 2000"}, {2, 5, 2, "Windows XP"},
        {2, 6, 1, "Unknown OS"},  {2, 10, 0, "Unknown OS"},
    };
    for (const Case& c : cases) EXPECT_STREQ(LegacyOsName(ClassifyLegacyOs(c.platform, c.major, c.minor)), c.name);
}

}  // namespace
}  // namespace nb
