/*
 * Runs the System script actions against the live machine and checks their answers against what
 * the Win32 API reports for the same facts. Each test builds a table of ActionCase rows, each
 * holding a script expression, the text it should produce and the error code expected afterwards,
 * and hands it to ExpectCases. The fixture's prelude string holds Lua assignments written before
 * the cases, so the C++ side computes expected values and the script compares against them by
 * name. The font tests add a fixture that copies a font into the scratch folder and removes its
 * registry record and session resource on teardown. The FontRegistrar, RestorePointDescription and
 * OsVersionInfo tests call the underlying services directly, without a script.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "action_fixture.h"
#include "core/system/os_name.h"
#include "sys/file_system.h"
#include "sys/handle.h"
#include "sys/os_version_info.h"
#include "sys/register_font.h"
#include "sys/system_restore.h"
#include "window_host_process.h"

namespace nb {
namespace {

using test::ActionCase;

class SystemActions : public test::ActionFixture {};

TEST_F(SystemActions, DatesAndTimesFollowTheirFormats) {
    // Years, months and days are only checked for their shape, so the cases pass on any date. The
    // day-of-week case compares against os.date('%w') plus one, so Sunday, which os.date gives as
    // 0, must come back as 1. Types 8 and -1 must both give an empty string and code 1814, so the
    // range is checked at both ends.
    const ActionCase cases[] = {
        {"string.find(System.GetDate(0), '^%d%d/%d%d/%d%d%d%d$') ~= nil", "true", 0},
        {"string.find(System.GetDate(1), '^%d%d/%d%d/%d%d%d%d$') ~= nil", "true", 0},
        {"string.find(System.GetDate(2), '^%d%d%d%d%-%d%d%-%d%d$') ~= nil", "true", 0},
        {"tonumber(System.GetDate(3)) > 2451545", "true", 0},
        {"string.len(System.GetDate(4)) .. string.len(System.GetDate(5))", "22", 0},
        {"System.GetDate(6) == os.date('%Y')", "true", 0},
        {"tonumber(System.GetDate(7)) == tonumber(os.date('%w')) + 1", "true", 0},
        {"System.GetDate(8)", "", 1814},
        {"System.GetDate(-1)", "", 1814},
        {"string.find(System.GetTime(0), '^%d%d:%d%d:%d%d$') ~= nil", "true", 0},
        {"string.find(System.GetTime(1), '^%d%d?:%d%d:%d%d [AP]M$') ~= nil", "true", 0},
        {"string.len(System.GetTime(2) .. System.GetTime(3) .. System.GetTime(4))", "6", 0},
        {"System.GetTime(5)", "", 1815},
    };
    ExpectCases(cases);
}

TEST_F(SystemActions, TheOperatingSystemIsDescribed) {
    OSVERSIONINFOEXA info;
    bool extended = false;
    ASSERT_TRUE(ReadOsVersion(info, extended));
    // The expected name is computed by the same OperatingSystemName routine from the fields just
    // read, so the case checks that the script action feeds it the same numbers.
    const std::string name = OperatingSystemName(
        {info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber, info.wProductType});
    const std::string major = std::to_string(info.dwMajorVersion);
    const std::string build = std::to_string(info.dwBuildNumber);
    const std::string product = std::to_string(info.wProductType);
    // A 32-bit prefix is a 32-bit Windows; a 64-bit one runs this program under WOW64.
    SYSTEM_INFO native{};
    ::GetNativeSystemInfo(&native);
    // Any native architecture other than 32-bit Intel is counted as a 64-bit system.
    const char* is64 = native.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_INTEL ? "false" : "true";
    const ActionCase cases[] = {
        {"System.GetOSName()", name.c_str(), 0},
        {"System.GetOSVersionInfo().MajorVersion", major.c_str(), 0},
        {"System.GetOSVersionInfo().BuildNumber", build.c_str(), 0},
        {"System.GetOSVersionInfo().PlatformId", "2", 0},
        {"System.GetOSVersionInfo().ProductType", product.c_str(), 0},
        {"type(System.GetOSVersionInfo().ServicePackMajor)", "number", 0},
        {"type(System.GetOSVersionInfo().CSDVersion)", "string", 0},
        {"type(System.GetOSVersionInfo().Enterprise)", "boolean", 0},
        {"type(System.GetOSVersionInfo().TabletPCEdition)", "boolean", 0},
        {"type(System.GetOSProductInfo())", "number", 0},
        {"System.Is64BitOS()", is64, 0},
    };
    ExpectCases(cases);
}

TEST_F(SystemActions, MachineFactsComeAsTables) {
    // The language ID packs the primary language in its low 10 bits and the sublanguage above
    // them, so 1033 (0x0409) must come back as Primary 9 and Secondary 1, and 9 + 1 * 1024 is
    // 1033.
    const LANGID language = ::GetSystemDefaultLangID();
    char host[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD hostSize = sizeof host;
    ASSERT_TRUE(::GetComputerNameA(host, &hostSize));
    // The host name sits inside Lua long brackets, so backslashes or quotes in it are not read as
    // escapes.
    prelude = "LANG = " + std::to_string(language) + "\r\nHOST = [[" + host + "]]\r\n" +
              "SCREEN = '" + std::to_string(::GetSystemMetrics(SM_CXSCREEN)) + "x" +
              std::to_string(::GetSystemMetrics(SM_CYSCREEN)) + "'\r\n";
    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof memory;
    ASSERT_TRUE(::GlobalMemoryStatusEx(&memory));
    // Integer division rounds down to whole megabytes, so 8589934592 bytes becomes 8192; the
    // action must round the same way for the equality case to hold.
    prelude += "TOTAL_RAM = " + std::to_string(memory.ullTotalPhys / (1024 * 1024)) + "\r\n";
    // IP and NIC may be the literal 'Unknown' on a machine without a usable adapter; otherwise the
    // NIC must be 12 lowercase hex digits.
    const ActionCase cases[] = {
        {"System.GetDefaultLangID().Primary + System.GetDefaultLangID().Secondary * 1024 == LANG", "true", 0},
        {"System.GetDisplayInfo().Width .. 'x' .. System.GetDisplayInfo().Height == SCREEN", "true", 0},
        {"System.GetDisplayInfo().ColorDepth > 0", "true", 0},
        {"System.GetLANInfo().Host == HOST", "true", 0},
        {"System.GetLANInfo().User ~= ''", "true", 0},
        {"System.GetLANInfo().Domain ~= ''", "true", 0},
        {"string.find(System.GetLANInfo().IP, '^%d+%.%d+%.%d+%.%d+$') ~= nil or System.GetLANInfo().IP == 'Unknown'",
         "true", 0},
        {"string.find(System.GetLANInfo().NIC, '^[0-9a-f]+$') ~= nil and string.len(System.GetLANInfo().NIC) == 12 or "
         "System.GetLANInfo().NIC == 'Unknown'",
         "true", 0},
        {"System.GetMemoryInfo().TotalRAM > 0", "true", 0},
        {"System.GetMemoryInfo().TotalRAM == TOTAL_RAM", "true", 0},
        {"System.GetMemoryInfo().TotalVirtual == math.floor(System.GetMemoryInfo().TotalVirtual)", "true", 0},
        {"type(System.GetUserInfo().RegOwner)", "string", 0},
        {"type(System.GetUserInfo().RegOrganization)", "string", 0},
        {"type(System.GetUserInfo().IsAdmin)", "boolean", 0},
        {"System.GetUserInfo().IsAdmin ~= System.GetUserInfo().IsVistaAdminLimitedToken or "
         "not System.GetUserInfo().IsAdmin",
         "true", 0},
    };
    ExpectCases(cases);
    // QEMU's user-mode emulation hands 32-bit programs the host's memory size
    // cut to 32 bits, so on a host with more than 4 GiB Windows itself reports
    // less physical memory than is free, and a load far above 100. The figures
    // can only be held to their relations where the system's own agree.
    if (memory.ullAvailPhys <= memory.ullTotalPhys) {
        ExpectCases({
            {"System.GetMemoryInfo().AvailableRAM <= System.GetMemoryInfo().TotalRAM", "true", 0},
            {"System.GetMemoryInfo().MemoryLoad >= 0 and System.GetMemoryInfo().MemoryLoad <= 100", "true", 0},
        });
    }
}

TEST_F(SystemActions, ProcessesAreListedAndEnded) {
    // The tick count makes the window title unique, so a window left over from another run cannot
    // be mistaken for this child.
    test::WindowHostProcess host("Novabridge process test " + std::to_string(::GetTickCount()));
    ASSERT_NE(host.processId(), 0u);
    prelude = "ME = " + std::to_string(::GetCurrentProcessId()) + "\r\nCHILD = " + std::to_string(host.processId()) +
              "\r\nP = [[" + test::ToUpper(ModuleFileName(nullptr)) + "]]\r\n";
    const ActionCase cases[] = {
        {"string.upper(System.EnumerateProcesses()[ME]) == P", "true", 0},
        {"string.find(string.lower(System.EnumerateProcesses()[CHILD]), 'window_host.exe$') ~= nil", "true", 0},
        {"System.TerminateProcess(CHILD)", "true", 0},
        {"System.TerminateProcess(0)", "false", 1833},
        {"System.TerminateProcess(-4)", "false", 1833},
    };
    ExpectCases(cases);
    // The child is expected to report exit code 0 after the script terminated it.
    EXPECT_EQ(host.WaitForExit(), 0u);
}

TEST_F(SystemActions, ComRegistrationFailuresHaveTheirCodes) {
    // A text file with a .dll name exercises the load failure (1802) separately from the
    // missing-file failure (1000).
    test::WriteWholeFile(folder / "not a library.dll", "plain text");
    prelude = "MISSING = " + LuaPath("missing.dll") + "\r\nTEXT = " + LuaPath("not a library.dll") +
              "\r\nPLAIN = [[" + SystemFolderPath() + "\\version.dll]]\r\n";
    const ActionCase cases[] = {
        {"System.RegisterActiveX(MISSING)", "nil", 1000},
        {"System.UnregisterActiveX(MISSING)", "nil", 1000},
        {"System.RegisterActiveX(TEXT)", "nil", 1802},
        {"System.UnregisterActiveX(TEXT)", "nil", 1802},
        {"System.RegisterActiveX(PLAIN)", "nil", 1803},
        {"System.UnregisterActiveX(PLAIN)", "nil", 1803},
        {"System.RegisterTypeLib(MISSING)", "nil", 1000},
        {"System.RegisterTypeLib(TEXT)", "nil", 1805},
        {"System.RegisterActiveX(string.rep('x', 5000) .. '.dll')", "nil", 1000},
    };
    ExpectCases(cases);
}

// The font is a copy in the scratch folder, registered under a name no real
// font has; the registry value is removed whatever the test's outcome.
class SystemFontActions : public SystemActions {
protected:
    SystemFontActions() {
        // The last argument FALSE lets the copy overwrite an earlier nbtest.ttf. The result is
        // kept rather than asserted here, so each test asserts copied_ before using the font.
        copied_ = ::CopyFileA("Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf", (folder / "nbtest.ttf").c_str(),
                              FALSE) != FALSE;
        prelude = "FONT = " + LuaPath("nbtest.ttf") + "\r\nNAME = '" + kName + "'\r\nMISSING = " +
                  LuaPath("missing.ttf") + "\r\n";
    }
    // Teardown runs whether or not the test passed, so a permanent registration never outlives the
    // test. Failures to open the key or remove the resource are ignored because the test may never
    // have created them.
    ~SystemFontActions() override {
        unique_hkey key;
        if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, FontListKey(), 0, KEY_SET_VALUE, key.put()) == ERROR_SUCCESS)
            ::RegDeleteValueA(key.get(), kName);
        ::RemoveFontResourceA((folder / "nbtest.ttf").c_str());
    }

    // Only checks that the value exists; null buffers ask RegQueryValueExA for nothing but its
    // result code.
    bool Recorded() {
        unique_hkey key;
        if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, FontListKey(), 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
            return false;
        return ::RegQueryValueExA(key.get(), kName, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    }

    static constexpr const char* kName = "Novabridge Test Sans (TrueType)";
    bool copied_ = false;
};

TEST_F(SystemFontActions, SessionFontsComeAndGo) {
    ASSERT_TRUE(copied_);
    // A session registration with an empty name succeeds, in contrast with the permanent case
    // below, where the empty name is refused with 1807 because the name is only needed for the
    // registry record.
    const ActionCase cases[] = {
        {"System.RegisterFont(FONT, NAME)", "nil", 0},
        {"System.RegisterFont(MISSING, NAME)", "nil", 1000},
        {"System.UnregisterFont(MISSING, NAME)", "nil", 1000},
        {"System.RegisterFont(FONT, '')", "nil", 0},
    };
    ExpectCases(cases);
    // Wine refuses to remove a font resource, which reads as 1811.
    ASSERT_EQ(Run("System.UnregisterFont(FONT, NAME, false)\r\ne = Application.GetLastError()"), 0);
    // Passing false as the third argument removes only the session font, so no registry record
    // should exist either way.
    EXPECT_TRUE(Global("e") == "0" || Global("e") == "1811") << Global("e");
    EXPECT_FALSE(Recorded());
}

TEST_F(SystemFontActions, PermanentFontsAreRecorded) {
    ASSERT_TRUE(copied_);
    const ActionCase cases[] = {
        {"System.RegisterFont(FONT, '', true)", "nil", 1807},
        {"System.UnregisterFont(FONT, '', true)", "nil", 1807},
        {"System.RegisterFont(MISSING, NAME, true)", "nil", 1000},
        {"System.RegisterFont(FONT, NAME, true)", "nil", 0},
    };
    ExpectCases(cases);
    EXPECT_TRUE(Recorded());
    // Where the system removes the font the record goes too; Wine refuses the
    // removal (1811) and the record stays until the fixture removes it.
    ASSERT_EQ(Run("System.UnregisterFont(FONT, NAME, true)\r\ne = Application.GetLastError()"), 0);
    // When the removal reports 0 the record must be gone; otherwise the code must be 1811 and the
    // record must still be present.
    EXPECT_TRUE(Global("e") == "0" ? !Recorded() : Global("e") == "1811" && Recorded()) << Global("e");
}

// The name is checked before the file: with no name the non-font file gives kNameEmpty for both
// calls, and only after a name is set does parsing fail with kFontTableFailed. A path to an absent
// file gives kFileMissing instead of a parsing failure.
TEST(RegisterFontService, AnEmptyNameChangesNothing) {
    test::TestFolder folder;
    const std::string file = folder / "font.ttf";
    test::WriteWholeFile(file, "not really a font");
    FontRegistrar font;
    font.fontFile = file;
    EXPECT_EQ(font.Register(), FontRegistrar::kNameEmpty);
    EXPECT_EQ(font.Unregister(), FontRegistrar::kNameEmpty);
    font.fontName = "Novabridge Broken Font";
    EXPECT_EQ(font.Register(), FontRegistrar::kFontTableFailed);
    font.fontFile = folder / "absent.ttf";
    EXPECT_EQ(font.Register(), FontRegistrar::kFileMissing);
}

// Wine's restore client accepts every new point but cannot remove one; a
// system without the client answers false, -1 and "service disabled".
TEST_F(SystemActions, RestorePointsGoThroughTheRestoreClient) {
    // Availability is read from the same service the action uses, so the test branches into
    // whichever behaviour this system can show.
    const bool available = SystemRestore().IsAvailable();
    if (available) {
        // Wine's client answers false with no status: an internal error.
        ASSERT_EQ(Run("n = System.SetRestorePoint(100, 0, 0, string.rep('d', 300))\r\ne = Application.GetLastError()"), 0);
        EXPECT_TRUE((Global("n") != "-1" && Global("e") == "0") || (Global("n") == "-1" && Global("e") == "1827"))
            << Global("n") << " " << Global("e");
    } else {
        Expect("System.SetRestorePoint(100, 0, 0, 'Novabridge test')", "-1", 1829);
    }
    Expect("System.IsSystemRestoreAvailable()", available ? "true" : "false", 0);
    // Removal is expected to fail with 1829 on both branches.
    Expect("System.RemoveRestorePoint(1)", "nil", 1829);
}

TEST(SystemRestoreService, DescriptionsKeepSixtyTwoCharacters) {
    EXPECT_EQ(RestorePointDescription("short"), "short");
    // 300 characters are cut to exactly 62, and a short description passes unchanged.
    EXPECT_EQ(RestorePointDescription(std::string(300, 'd')), std::string(62, 'd'));
}

TEST(OsVersionInfo, TheOlderNamingMatchesTheSystemNumbers) {
    const OsVersionInfo version;
    ASSERT_TRUE(version.queried);
    EXPECT_EQ(version.platformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
    // The name must come from classifying the platform and version numbers the object itself
    // queried.
    EXPECT_EQ(version.name, LegacyOsName(ClassifyLegacyOs(version.platformId, version.majorVersion,
                                                          version.minorVersion)));
    // Adding the three flags gives 0 only when all three are false, as they must be on an NT
    // platform.
    EXPECT_EQ(version.isWin95 + version.isWin98 + version.isWinME, 0);
}

TEST_F(SystemActions, MissingArgumentsEndTheScript) {
    EXPECT_EQ(Run("System.GetDate()"), 1);
    EXPECT_TRUE(LogHas("Error\tScript: Client Script, Line 1: 1 arguments required. (-1)")) << LogText();
    EXPECT_EQ(Run("System.RegisterFont('a')"), 1);
    EXPECT_TRUE(LogHas("2 arguments required. (-1)")) << LogText();
    EXPECT_EQ(Run("System.RegisterFont('a', 'b', 'yes')"), 1);
    EXPECT_TRUE(LogHas("Argument 3 must be of type boolean. (-1)")) << LogText();
    EXPECT_EQ(Run("System.SetRestorePoint(0, 0, 0, {})"), 1);
    EXPECT_TRUE(LogHas("Argument 4 must be of type string. (-1)")) << LogText();
}

// Mended: a nil passed as the third argument was read as "not permanent" and
// the font was registered for the session. It fails the boolean check.
TEST_F(SystemActions, AnExplicitNilPermanentFlagIsAWrongType) {
    for (const char* action : {"System.RegisterFont", "System.UnregisterFont"}) {
        // pcall turns the argument error into a message, so Run returns 0 and the message is read
        // from a global. The C++ literal yields 'C:\\none.ttf' in Lua, which is the path
        // C:\none.ttf.
        ASSERT_EQ(Run(std::string("ok, message = pcall(") + action + ", 'C:\\\\none.ttf', 'None', nil)"), 0);
        EXPECT_NE(Global("message").find("Argument 3 must be of type boolean."), std::string::npos)
            << action << ": " << Global("message");
    }
}

}  // namespace
}  // namespace nb
