/*
 * Tests the MSI script actions in two ways. MsiActions works against the real Windows Installer.
 * Its prelude names a package built beside the test libraries along with that package's product,
 * upgrade and component codes, and one test installs, queries, enumerates and removes the product.
 * MsiResultMap instead installs FakeInstaller, whose functions answer with values set through
 * file-level globals. That fixture checks how installer return values become results and
 * last-error codes and how enumerations and buffered texts are read. It also checks that a
 * function the library lacks gives code 4201.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "action_fixture.h"
#include "script/actions/msi_library.h"

namespace nb {
namespace {

using test::ActionCase;

// The package of tests/support/fixtures/msi, made by wixl beside the test libraries.
std::string TestPackage() {
    // The package name replaces the file name of the test library path, keeping everything up to
    // the last slash or backslash. If neither is present, npos + 1 wraps to 0 and the bare package
    // name is returned.
    const std::string sibling = NB_CALL_TARGET_DLL;
    std::string path = sibling.substr(0, sibling.find_last_of("\\/") + 1) + "nb_test_product.msi";
    // Forward slashes become backslashes, so the whole path is in Windows form.
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

const char kProductLua[] =
    "PRODUCT = '{6A1F0C2E-3B4D-4E5F-8A9B-0C1D2E3F4A01}'\r\n"
    "UPGRADE = '{6A1F0C2E-3B4D-4E5F-8A9B-0C1D2E3F4A02}'\r\n"
    "COMPONENT = '{6A1F0C2E-3B4D-4E5F-8A9B-0C1D2E3F4A03}'\r\n";

// The prefix's own Windows Installer: the package is installed, queried,
// enumerated, reconfigured away and checked gone.
class MsiActions : public test::ActionFixture {
protected:
    // Each case's script can then refer to PACKAGE and the three codes directly.
    MsiActions() { prelude = std::string(kProductLua) + "PACKAGE = [[" + TestPackage() + "]]\r\n"; }
    // This uses the same state value 5 and the same ConfigureProduct(PRODUCT, 0, 2) call that the
    // installation test shows to mean installed and removal.
    ~MsiActions() override {
        // A failed test must not leave the product for the next run.
        Run("if MSI.QueryProductState(PRODUCT) == 5 then MSI.ConfigureProduct(PRODUCT, 0, 2) end");
    }
};

TEST_F(MsiActions, APackageIsInstalledQueriedAndRemoved) {
    // The cases run in order against one installation. Before InstallProduct the product is
    // unknown (-1), and GetProductInfo fails with 4206. After it the product reads as installed
    // (5). After ConfigureProduct it is unknown again, so a second ConfigureProduct gives false
    // with 4206. Enumerated tables start at index 0.
    const ActionCase before[] = {
        {"MSI.SetInternalUI(2).PreviousInterface ~= nil", "true", 0},
        {"MSI.VerifyPackage(PACKAGE)", "true", 0},
        {"MSI.QueryProductState(PRODUCT)", "-1", 0},
        {"MSI.GetProductInfo(PRODUCT, 'ProductName')", "nil", 4206},
        {"MSI.InstallProduct(PACKAGE, 'REBOOT=ReallySuppress')", "true", 0},
        {"MSI.QueryProductState(PRODUCT)", "5", 0},
        {"MSI.GetProductInfo(PRODUCT, 'ProductName')", "NB Test Product", 0},
        {"MSI.GetProductInfo(PRODUCT, 'VersionString')", "1.0.0", 0},
        {"MSI.QueryFeatureState(PRODUCT, 'Main')", "3", 0},
        {"MSI.EnumRelatedProducts(UPGRADE)[0]", "{6A1F0C2E-3B4D-4E5F-8A9B-0C1D2E3F4A01}", 0},
        {"(function() for i, p in pairs(MSI.EnumProducts()) do if p == PRODUCT then return i >= 0 end end end)()",
         "true", 0},
        {"MSI.EnumClients(COMPONENT)[0]", "{6A1F0C2E-3B4D-4E5F-8A9B-0C1D2E3F4A01}", 0},
        {"MSI.GetProductCode(COMPONENT)", "{6A1F0C2E-3B4D-4E5F-8A9B-0C1D2E3F4A01}", 0},
        {"MSI.GetComponentPath(PRODUCT, COMPONENT).InstallState", "3", 0},
        {"string.lower(MSI.GetComponentPath(PRODUCT, COMPONENT).ComponentPath):sub(-11)", "payload.txt", 0},
        {"MSI.LocateComponent(COMPONENT).InstallState", "3", 0},
        {"(function() for i, c in pairs(MSI.EnumComponents()) do if c == COMPONENT then return true end end end)()",
         "true", 0},
        {"MSI.InstallMissingComponent(PRODUCT, COMPONENT, 3)", "true", 0},
        {"MSI.CloseHandle(MSI.OpenPackage(PACKAGE))", "true", 0},
        // No user information was given: Wine reports the name's length as (DWORD)-1.
        {"MSI.GetUserInfo(PRODUCT).UserInfoState .. '[' .. MSI.GetUserInfo(PRODUCT).UserName .. ']'", "0[]", 0},
        {"MSI.ConfigureProduct(PRODUCT, 0, 2)", "true", 0},
        {"MSI.QueryProductState(PRODUCT)", "-1", 0},
        {"MSI.ConfigureProduct(PRODUCT, 0, 2)", "false", 4206},
    };
    for (const ActionCase& c : before) {
        // Wrapping the expression in tostring((...)) keeps only its first value and turns nil and
        // booleans into text. The error code is read in the same run, straight after the action.
        // Result and code are compared as one string, so a failure shows both.
        EXPECT_EQ(Run("r = tostring((" + std::string(c.expression) + "))\r\ne = Application.GetLastError()"), 0) << c.expression;
        EXPECT_EQ(Global("r") + " " + Global("e"), std::string(c.result) + " " + std::to_string(c.code)) << c.expression;
    }
}


TEST_F(MsiActions, TheInstallerProgramAndItsVersion) {
    // The expressions are std::string because two of them are built from folder at run time. With
    // false as its second argument, RunMsiexec gives 0 instead of the program's exit code 1605.
    const struct {
        std::string expression;
        const char* result;
        int code;
    } cases[] = {
        {"MSI.RunMsiexec('/x {00000000-1111-2222-3333-444444444444} /qn')", "1605", 0},
        {"MSI.RunMsiexec('/x {00000000-1111-2222-3333-444444444444} /qn', false)", "0", 0},
        {"string.find(MSI.GetMSIVersion(), '^%d+%.%d+%.%d+%.%d+$') ~= nil", "true", 0},
        {"MSI.GetFileVersion([[C:\\windows\\system32\\kernel32.dll]]).Version == "
         "File.GetVersionInfo([[C:\\windows\\system32\\kernel32.dll]]).FileVersion",
         "true", 0},
        {"MSI.GetFileVersion([[" + folder / "absent.dll" + "]])", "nil", 1000},
        {"MSI.EnableLog(0, nil)", "true", 0},
        // Wine answers a missing package with "file not found" (2), Windows with 1619.
        {"MSI.InstallProduct([[" + folder / "absent.msi" + "]], '')", "false", 1000},
    };
    for (const auto& c : cases) Expect(c.expression, c.result, c.code);
}

// A stand-in for the installer library: what each function returns is set by
// the test; a function it lacks is missing.
UINT fakeValue = 0;
// Serves both MsiInstallProductA and MsiInstallMissingFileA. It ignores its texts and returns
// whatever fakeValue holds, which the test sets before each call.
UINT WINAPI FakeTwoTexts(LPCSTR, LPCSTR) { return fakeValue; }
// The number of products FakeEnumProducts lists before it returns 259, the end of the enumeration.
int fakeProducts = 0;
// The index at which FakeEnumProducts fails with 1610. 0xFFFFFFFF is never reached here, so with
// that value no failure happens.
UINT failAt = 0xFFFFFFFF;
// failAt is checked before the count, so failAt 0 fails at once even when products remain. Each
// code is 38 characters and ends in the index digit, and the 39-byte limit leaves room for the
// terminator.
UINT WINAPI FakeEnumProducts(DWORD index, LPSTR product) {
    if (index == failAt) return 1610;
    if (static_cast<int>(index) >= fakeProducts) return 259;
    std::snprintf(product, 39, "{00000000-0000-0000-0000-00000000000%lu}", index);
    return 0;
}
// Always succeeds, with a use count of 7 and a packed date that the test below expects to read as
// 15/1/2001.
UINT WINAPI FakeFeatureUsage(LPCSTR, LPCSTR, DWORD* count, WORD* date) {
    *count = 7;
    *date = 0x2A2F;
    return 0;
}

// Wine lists no features of a product installed for the machine, and knows no
// patches: these two stand in, one feature and one patch with a long transform list.
UINT WINAPI FakeEnumFeatures(LPCSTR, DWORD index, LPSTR feature, LPSTR parent) {
    // Lists exactly one feature, Main under Root, and returns 259 for any later index.
    if (index > 0) return 259;
    std::snprintf(feature, 39, "Main");
    std::snprintf(parent, 39, "Root");
    return 0;
}
// Answers in two steps. If *length is not above the list's 22 characters, it stores 22 and returns
// 234. A buffer of exactly 22 is therefore refused, since it leaves no room for the terminator.
// The action must call again with a larger buffer before patch and transforms are filled.
UINT WINAPI FakeEnumPatches(LPCSTR, DWORD index, LPSTR patch, LPSTR transforms, DWORD* length) {
    static const std::string list = ":First.mst;:Second.mst";
    if (index > 0) return 259;
    if (*length <= list.size()) {
        *length = static_cast<DWORD>(list.size());
        return 234;
    }
    std::snprintf(patch, 39, "{PATCH}");
    std::snprintf(transforms, *length, "%s", list.c_str());
    return 0;
}

// Wine refuses the handles of its own MsiOpenPackage for the first two, and
// has no user information to give: stand-ins that answer as the installer
// documents, a first call without a buffer giving the length.
UINT FillText(const char* text, LPSTR buffer, DWORD* length) {
    // With no buffer it returns 0 and reports the length. With a buffer that cannot hold the text
    // plus its terminator it returns 234 and reports the length. Otherwise it copies the text with
    // its terminator. The reported length excludes the terminator: for Main feature, 12
    // characters, a length of 12 gets 234 and a length of 13 succeeds.
    const DWORD needed = static_cast<DWORD>(std::strlen(text));
    if (!buffer || *length <= needed) {
        const UINT value = buffer ? 234 : 0;
        *length = needed;
        return value;
    }
    std::memcpy(buffer, text, needed + 1);
    *length = needed;
    return 0;
}
UINT WINAPI FakeProductProperty(DWORD handle, LPCSTR property, LPSTR buffer, DWORD* length) {
    // Only handle 42 is accepted. Any other handle gets 6 (invalid handle), which the test expects
    // to surface as code 4259. The property Empty gives a zero-length text.
    if (handle != 42) return 6;
    return FillText(std::string(property) == "Empty" ? "" : "NB Test Product", buffer, length);
}
UINT WINAPI FakeFeatureInfo(DWORD, LPCSTR, DWORD* attributes, LPSTR title, DWORD* titleLength, LPSTR help,
                            DWORD* helpLength) {
    *attributes = 0;
    // The title's return value is dropped, so the sizing of the help text decides the result of
    // each call.
    FillText("Main feature", title, titleLength);
    return FillText("The payload", help, helpLength);
}
int WINAPI FakeUserInfo(LPCSTR, LPSTR name, DWORD* nameLength, LPSTR company, DWORD* companyLength, LPSTR serial,
                        DWORD* serialLength) {
    // Each of the three texts is sized and filled on its own, through its own length.
    FillText("Ada", name, nameLength);
    FillText("Engines Ltd", company, companyLength);
    FillText("1843", serial, serialLength);
    return 1;  // USERINFOSTATE_PRESENT
}

class FakeInstaller : public InstallerLibrary {
public:
    // The table is built on every call and searched by exact name. A name not in it gives nullptr,
    // which the actions report as code 4201, as the last cases of
    // InstallerValuesBecomeResultsAndCodes check.
    void* Function(const char* name) override {
        const std::map<std::string, void*> functions = {
            {"MsiInstallProductA", reinterpret_cast<void*>(FakeTwoTexts)},
            {"MsiInstallMissingFileA", reinterpret_cast<void*>(FakeTwoTexts)},
            {"MsiEnumProductsA", reinterpret_cast<void*>(FakeEnumProducts)},
            {"MsiGetFeatureUsageA", reinterpret_cast<void*>(FakeFeatureUsage)},
            {"MsiEnumFeaturesA", reinterpret_cast<void*>(FakeEnumFeatures)},
            {"MsiGetProductPropertyA", reinterpret_cast<void*>(FakeProductProperty)},
            {"MsiGetFeatureInfoA", reinterpret_cast<void*>(FakeFeatureInfo)},
            {"MsiGetUserInfoA", reinterpret_cast<void*>(FakeUserInfo)},
            {"MsiEnumPatchesA", reinterpret_cast<void*>(FakeEnumPatches)},
        };
        const auto found = functions.find(name);
        return found == functions.end() ? nullptr : found->second;
    }
};

class MsiResultMap : public test::ActionFixture {
protected:
    // Installs FakeInstaller for the state that L() returns, so the MSI actions run by this
    // fixture's scripts call the functions above.
    MsiResultMap() { ReplaceInstallerLibrary(L(), std::make_unique<FakeInstaller>()); }
};

TEST_F(MsiResultMap, InstallerValuesBecomeResultsAndCodes) {
    struct Case {
        UINT value;
        const char* result;
        int code;
    } cases[] = {
        {0, "true", 0},
        // Restart required or started: the installation succeeded, and the code says what is pending.
        {3010, "true", 4255},
        {1641, "true", 4242},
        {1639, "false", 4240},
        {1603, "false", 4204},
        {0x80004005u, "false", 4258},
        // A failure the map does not know is still a failure.
        {1, "false", 4258},
        {2147, "false", 4258},
    };
    // Every installer value goes through both actions that FakeTwoTexts serves, so the two must
    // map it the same way. A value the map does not list, such as 1 or 2147, gives 4258.
    for (const Case& c : cases) {
        fakeValue = c.value;
        Expect("MSI.InstallProduct('x.msi', '')", c.result, c.code);
        Expect("MSI.InstallMissingFile('{P}', 'file.txt')", c.result, c.code);
    }
    // None of these functions is in FakeInstaller's table. Each action reports 4201 along with its
    // own failure value: false, 0, nil or an empty text.
    const ActionCase missing[] = {
        {"MSI.ConfigureProduct('{P}', 0, 2)", "false", 4201},
        {"MSI.QueryProductState('{P}')", "0", 4201},
        {"MSI.QueryFeatureState('{P}', 'F')", "nil", 4201},
        {"MSI.GetProductCode('{C}')", "", 4201},
        {"MSI.GetProductInfo('{P}', 'ProductName')", "nil", 4201},
    };
    ExpectCases(missing);
}

TEST_F(MsiResultMap, EnumerationsCountFromZeroAndKeepWhatTheyFound) {
    // fakeProducts and failAt are globals shared by every test, so each step sets the ones it
    // relies on. With two products, t[0] and t[1] are filled and t[2] is nil. With none, the
    // action returns nil and no code.
    fakeProducts = 2;
    failAt = 0xFFFFFFFF;
    Expect("(function() local t = MSI.EnumProducts() return t[0] .. ' ' .. t[1] .. ' ' .. tostring(t[2]) end)()",
           "{00000000-0000-0000-0000-000000000000} {00000000-0000-0000-0000-000000000001} nil", 0);
    fakeProducts = 0;
    Expect("MSI.EnumProducts()", "nil", 0);
    fakeProducts = 3;
    // A failure at index 1 keeps the product found at index 0 but still sets code 4211. A failure
    // at index 0 finds nothing, so the result is nil.
    failAt = 1;
    Expect("(function() local t = MSI.EnumProducts() return t[0] .. ' ' .. tostring(t[1]) end)()",
           "{00000000-0000-0000-0000-000000000000} nil", 4211);
    failAt = 0;
    Expect("MSI.EnumProducts()", "nil", 4211);
    Expect("MSI.EnumFeatures('{P}')[0].Feature .. '<' .. MSI.EnumFeatures('{P}')[0].ParentFeature", "Main<Root", 0);
    Expect("MSI.EnumPatches('{P}')[0].PatchCode .. ' ' .. MSI.EnumPatches('{P}')[0].TransformList",
           "{PATCH} :First.mst;:Second.mst", 0);
}

TEST_F(MsiResultMap, TextsOfAnyLengthAndTheirTables) {
    // Handle 42 is the one FakeProductProperty accepts, so handle 7 takes its failure path.
    const ActionCase cases[] = {
        {"MSI.GetProductProperty(42, 'ProductName')", "NB Test Product", 0},
        {"MSI.GetProductProperty(42, 'Empty')", "", 0},
        {"MSI.GetProductProperty(7, 'ProductName')", "nil", 4259},
        {"MSI.GetFeatureInfo(42, 'Main', 0).Title .. '/' .. MSI.GetFeatureInfo(42, 'Main', 0).Description",
         "Main feature/The payload", 0},
        {"(function() local u = MSI.GetUserInfo('{P}') "
         "return u.UserName .. ',' .. u.CompanyName .. ',' .. u.SerialNumber .. ',' .. u.UserInfoState end)()",
         "Ada,Engines Ltd,1843,1", 0},
    };
    ExpectCases(cases);
}

TEST_F(MsiResultMap, FeatureUsageUnpacksItsDate) {
    // The count comes straight from FakeFeatureUsage, and the packed date is split into the Day,
    // Month and Year fields.
    Expect("(function() local u = MSI.GetFeatureUsage('{P}', 'F') "
           "return u.UsageCount .. ' ' .. u.Day .. '/' .. u.Month .. '/' .. u.Year end)()",
           "7 15/1/2001", 0);
}

}  // namespace
}  // namespace nb
