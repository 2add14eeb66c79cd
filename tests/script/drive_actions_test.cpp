/*
 * Checks the Drive script actions against the Windows drive API, for C: and for a letter that no
 * drive uses. The fixture finds that free letter once and hands it to each script as X through the
 * prelude. Expected type, serial number and file system are read from the system during the test,
 * so the cases do not depend on one machine.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "action_fixture.h"

namespace nb {
namespace {

using test::ActionCase;

// C: always exists in the prefix; X names the first letter that no drive uses.
class DriveActions : public test::ActionFixture {
protected:
    DriveActions() {
        const DWORD used = ::GetLogicalDrives();
        char unused = 0;
        // Searches downward from Y and stops before D, so Z and A to D are never picked. Bit
        // letter - 'A' of the mask stands for that letter, so Y is bit 24; if C, D and Y are in
        // use, X is chosen.
        for (char letter = 'Y'; letter > 'D' && !unused; --letter)
            if (!(used & (1u << (letter - 'A')))) unused = letter;
        free_ = std::string(1, unused);
        prelude = "X = '" + free_ + "'\r\n";
    }
    std::string free_;
};

TEST_F(DriveActions, EveryFormOfADriveNamesItsRoot) {
    ASSERT_FALSE(free_.empty());
    // The expected type comes from the same API for C:\, so the cases hold whatever kind of drive
    // C: is.
    const std::string fixed = std::to_string(::GetDriveTypeA("C:\\"));
    // Free space can change between two calls, hence the 1024-byte tolerance. The size for a path
    // far longer than MAX_PATH still matches that of C:, since only the drive at its start
    // matters.
    const ActionCase cases[] = {
        {"Drive.GetType('C')", fixed.c_str(), 0},
        {"Drive.GetType('c:')", fixed.c_str(), 0},
        {"Drive.GetType('C:\\\\windows\\\\system32')", fixed.c_str(), 0},
        {"Drive.GetType(X)", "1", 0},
        {"Drive.GetSize('C') == Drive.GetSize('C:\\\\')", "true", 0},
        {"Drive.GetSize('C:') == Drive.GetSize('C:\\\\windows\\\\' .. string.rep('x', 4000))", "true", 0},
        {"math.abs(Drive.GetFreeSpace('C') - Drive.GetFreeSpace('C:\\\\')) < 1024", "true", 0},
        {"Drive.GetSize('C') > 0 and Drive.GetFreeSpace('C') >= 0", "true", 0},
        {"string.find(tostring(Drive.GetSize('C')), '^%d+%.?%d?$') ~= nil", "true", 0},
        {"math.abs(Drive.GetUsedSpace('C') - (Drive.GetSize('C') - Drive.GetFreeSpace('C'))) < 1024", "true", 0},
    };
    ExpectCases(cases);
}

TEST_F(DriveActions, DrivesAreListedAndDescribed) {
    DWORD serial = 0;
    char fileSystem[MAX_PATH + 1] = {};
    ASSERT_TRUE(::GetVolumeInformationA("C:\\", nullptr, 0, &serial, nullptr, nullptr, fileSystem, sizeof fileSystem));
    const std::string serialText = std::to_string(serial);
    const ActionCase cases[] = {
        {"string.find(table.concat(Drive.Enumerate(), ','), 'C:\\\\', 1, true) ~= nil", "true", 0},
        {"Drive.Enumerate()[1] == string.upper(Drive.Enumerate()[1])", "true", 0},
        {"Drive.GetInformation('C').SerialNumber", serialText.c_str(), 0},
        {"Drive.GetInformation('C:\\\\windows').FileSystem", fileSystem, 0},
        {"type(Drive.GetInformation('C').Label)", "string", 0},
        {"type(Drive.GetInformation('C').DisplayName)", "string", 0},
    };
    ExpectCases(cases);
}

TEST_F(DriveActions, AMissingDriveFailsWithItsCodes) {
    ASSERT_FALSE(free_.empty());
    const ActionCase cases[] = {
        {"Drive.GetFreeSpace(X)", "-1", 2101},
        {"Drive.GetSize(X .. ':')", "-1", 2102},
        {"Drive.GetUsedSpace(X .. ':\\\\folder')", "-1", 2103},
        {"Drive.GetInformation(X)", "nil", 2104},
        {"Drive.GetSize('\\\\\\\\nohost.invalid\\\\share')", "-1", 2102},
        {"Drive.Eject(X)", "nil", 2100},
        {"Drive.Eject('\\\\\\\\nohost.invalid\\\\share')", "nil", 2100},
    };
    ExpectCases(cases);
}

TEST_F(DriveActions, MissingArgumentsEndTheScript) {
    EXPECT_EQ(Run("Drive.GetType()"), 1);
    EXPECT_TRUE(LogHas("Error\tScript: Client Script, Line 2: 1 arguments required. (-1)")) << LogText();
    EXPECT_EQ(Run("Drive.GetSize({})"), 1);
    EXPECT_TRUE(LogHas("Argument 1 must be of type string. (-1)")) << LogText();
}

}  // namespace
}  // namespace nb
