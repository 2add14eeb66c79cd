/*
 * Drives the script's Registry actions against real keys under HKEY_CURRENT_USER, checking each
 * call's result text and last-error code through ActionFixture's case tables. Each fixture builds
 * a scratch key path, hands it to scripts as the global K through the prelude, and deletes the
 * whole tree when the test ends. SetRaw writes values with the Win32 API directly, so the reader
 * is checked apart from the script's own writer. RegistryRootKey's number-to-root mapping is
 * checked both directly and through scripts.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "action_fixture.h"
#include "sys/handle.h"
#include "sys/registry_engine.h"

namespace nb {
namespace {

using test::ActionCase;

// Every test works below its own scratch key of HKCU, removed afterwards.
class RegistryActions : public test::ActionFixture {
protected:
    RegistryActions() {
        // The process id and tick count keep this run's path apart from other runs' keys and from
        // any key left behind by an earlier failure.
        key_ = "Software\\NovabridgeTests\\Registry" + std::to_string(::GetCurrentProcessId()) + "_" +
               std::to_string(::GetTickCount());
        // The [[...]] long-string form keeps the path's backslashes literal in Lua, so K needs no
        // escaping.
        prelude = "K = [[" + key_ + "]]\r\n";
    }
    // Errors are ignored because several tests never create the key. RegDeleteTreeA clears the
    // tree, and RegDeleteKeyA is a second attempt at the key itself.
    ~RegistryActions() override {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, key_.c_str());
        ::RegDeleteKeyA(HKEY_CURRENT_USER, key_.c_str());
    }

    // Creates the scratch key if needed and writes raw bytes of any type. A failed ASSERT here
    // only returns from SetRaw, and the caller then fails on its reads.
    void SetRaw(const char* name, DWORD type, const void* data, DWORD size) {
        unique_hkey key;
        ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, key.put(),
                                    nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(::RegSetValueExA(key.get(), name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    }

    std::string key_;
};

// Each write is read back in its text form. An expandable string expands on read unless the fourth
// argument is false. Binary text is parsed loosely, so ' 0a ff 1 ' becomes '0A FF 01'. A numeric
// value keeps its leading digits ('12345xyz' gives 12345) and holds up to 4294967295. A '|'
// separates the parts of a multi-string. Type 5 is refused with 1608 and writes nothing, so
// reading 'bad' fails with 1605, like a missing value or key.
TEST_F(RegistryActions, ValuesTravelInTheirTextForms) {
    ::SetEnvironmentVariableA("NB_REG_TEST", "expanded");
    const ActionCase cases[] = {
        {"Registry.SetValue(2, K, 'sz', 'plain text')", "nil", 0},
        {"Registry.GetValue(2, K, 'sz')", "plain text", 0},
        {"Registry.GetValueType(2, K, 'sz')", "1", 0},
        {"Registry.SetValue(2, K, 'ex', '%NB_REG_TEST%', 2)", "nil", 0},
        {"Registry.GetValue(2, K, 'ex')", "expanded", 0},
        {"Registry.GetValue(2, K, 'ex', false)", "%NB_REG_TEST%", 0},
        {"Registry.GetValueType(2, K, 'ex')", "2", 0},
        {"Registry.SetValue(2, K, 'bin', ' 0a ff 1 ', 3)", "nil", 0},
        {"Registry.GetValue(2, K, 'bin')", "0A FF 01", 0},
        {"Registry.GetValueType(2, K, 'bin')", "3", 0},
        {"Registry.SetValue(2, K, 'dw', '12345xyz', 4)", "nil", 0},
        {"Registry.GetValue(2, K, 'dw')", "12345", 0},
        {"Registry.SetValue(2, K, 'big', '4294967295', 4)", "nil", 0},
        {"Registry.GetValue(2, K, 'big')", "4294967295", 0},
        {"Registry.GetValueType(2, K, 'dw')", "4", 0},
        {"Registry.SetValue(2, K, 'multi', 'a|b|c', 7)", "nil", 0},
        {"Registry.GetValue(2, K, 'multi')", "a|b|c", 0},
        {"Registry.GetValueType(2, K, 'multi')", "7", 0},
        {"Registry.SetValue(2, K, '', 'default', nil)", "nil", 0},
        {"Registry.GetValue(2, K, '')", "default", 0},
        {"Registry.SetValue(2, K, 'bad', 'x', 5)", "nil", 1608},
        {"Registry.GetValue(2, K, 'bad')", "", 1605},
        {"Registry.GetValue(2, K, 'absent')", "", 1605},
        {"Registry.GetValue(2, K .. '\\\\none', 'sz')", "", 1605},
        {"Registry.GetValueType(2, K, 'absent')", "-1", 1607},
    };
    ExpectCases(cases);
}

TEST_F(RegistryActions, BinaryBytesReadInUpperCaseWithSingleSpaces) {
    // Bytes written outside the script come back as two upper-case hex digits each, joined by
    // single spaces.
    const unsigned char bytes[] = {0x0A, 0x1B, 0xFF};
    SetRaw("raw", REG_BINARY, bytes, sizeof bytes);
    const ActionCase cases[] = {{"Registry.GetValue(2, K, 'raw')", "0A 1B FF", 0}};
    ExpectCases(cases);
}

// Mended: a number that once served as the reader's "missing" marker, and the
// old marker text itself, are ordinary values.
TEST_F(RegistryActions, FormerMarkerValuesReadBackAsTheyAre) {
    // Both values are written raw and read back unchanged, and the number also survives a write
    // through the script.
    const DWORD marker = 99999999;
    SetRaw("dw", REG_DWORD, &marker, sizeof marker);
    const char text[] = "***!!!***@@";
    SetRaw("sz", REG_SZ, text, sizeof text);
    const ActionCase cases[] = {
        {"Registry.GetValue(2, K, 'dw')", "99999999", 0},
        {"Registry.GetValue(2, K, 'sz')", "***!!!***@@", 0},
        {"Registry.SetValue(2, K, 'dw2', '99999999', 4)", "nil", 0},
        {"Registry.GetValue(2, K, 'dw2')", "99999999", 0},
    };
    ExpectCases(cases);
}

// A missing key gives nil with 1603 from both listings, while an existing key with no subkeys or
// values gives nil with 0. Paths may carry leading or trailing backslashes. DeleteKey removes the
// whole subtree, so 'a' takes 'a\deep' with it, and a second delete fails with 1601.
TEST_F(RegistryActions, KeysAreCreatedListedAndDeleted) {
    const ActionCase cases[] = {
        {"Registry.DoesKeyExist(2, K)", "false", 0},
        {"Registry.GetKeyNames(2, K)", "nil", 1603},
        {"Registry.GetValueNames(2, K)", "nil", 1603},
        {"Registry.CreateKey(2, K .. '\\\\a\\\\deep')", "nil", 0},
        {"Registry.CreateKey(2, K .. '\\\\b')", "nil", 0},
        {"Registry.DoesKeyExist(2, '\\\\' .. K .. '\\\\a\\\\')", "true", 0},
        {"Registry.GetAccess(2, K)", "true", 0},
        {"Registry.GetAccess(2, K, 131097)", "true", 0},
        {"Registry.GetAccess(2, K .. '\\\\none')", "false", 0},
        {"table.concat(Registry.GetKeyNames(2, K), ',')", "a,b", 0},
        {"Registry.GetKeyNames(2, K .. '\\\\b')", "nil", 0},
        {"Registry.GetValueNames(2, K .. '\\\\b')", "nil", 0},
        {"Registry.DeleteKey(2, K .. '\\\\a')", "nil", 0},
        {"Registry.DoesKeyExist(2, K .. '\\\\a\\\\deep')", "false", 0},
        {"Registry.DoesKeyExist(2, K .. '\\\\b')", "true", 0},
        {"Registry.DeleteKey(2, K .. '\\\\a')", "nil", 1601},
    };
    ExpectCases(cases);
}

TEST_F(RegistryActions, ValueNamesListTheDefaultValueByName) {
    // The unnamed default value counts in the listing, under the name '(Default)'. Deleting an
    // absent value, or a value under an absent key, fails with 1602.
    const ActionCase cases[] = {
        {"Registry.SetValue(2, K, '', 'd')", "nil", 0},
        {"Registry.SetValue(2, K, 'one', '1')", "nil", 0},
        {"#Registry.GetValueNames(2, K)", "2", 0},
        {"Registry.DeleteValue(2, K, 'one')", "nil", 0},
        {"Registry.GetValueNames(2, K)[1]", "(Default)", 0},
        {"Registry.DeleteValue(2, K, 'one')", "nil", 1602},
        {"Registry.DeleteValue(2, K .. '\\\\none', 'x')", "nil", 1602},
    };
    ExpectCases(cases);
}

// Mended: an empty key path addresses the root itself, which is never emptied.
TEST_F(RegistryActions, DeletingTheRootIsRefused) {
    // Both '' and a lone backslash address the root itself, so each delete is refused with 1601
    // and K is still there afterwards.
    const ActionCase cases[] = {
        {"Registry.CreateKey(2, K)", "nil", 0},
        {"Registry.DeleteKey(2, '')", "nil", 1601},
        {"Registry.DeleteKey(2, '\\\\')", "nil", 1601},
        {"Registry.DoesKeyExist(2, K)", "true", 0},
    };
    ExpectCases(cases);
}

// Numbers 0 to 4 pick the five roots. Any other number, negatives included, falls back to
// HKEY_CURRENT_USER.
TEST(RegistryRootKeys, NumbersMapToTheSystemRoots) {
    EXPECT_EQ(RegistryRootKey(0), HKEY_CLASSES_ROOT);
    EXPECT_EQ(RegistryRootKey(1), HKEY_CURRENT_CONFIG);
    EXPECT_EQ(RegistryRootKey(2), HKEY_CURRENT_USER);
    EXPECT_EQ(RegistryRootKey(3), HKEY_LOCAL_MACHINE);
    EXPECT_EQ(RegistryRootKey(4), HKEY_USERS);
    EXPECT_EQ(RegistryRootKey(5), HKEY_CURRENT_USER);
    EXPECT_EQ(RegistryRootKey(-1), HKEY_CURRENT_USER);
}

TEST_F(RegistryActions, RootNumbersReachTheirRoots) {
    // Each of these keys is expected on any Windows system, so a true answer shows that the number
    // reached a real root. The write through root 9 is read back through root 2.
    const ActionCase cases[] = {
        {"Registry.DoesKeyExist(3, 'Software')", "true", 0},
        {"Registry.DoesKeyExist(0, 'CLSID')", "true", 0},
        {"Registry.DoesKeyExist(4, '.DEFAULT')", "true", 0},
        {"Registry.SetValue(9, K, 'v', 'cu')", "nil", 0},  // any other number: CurrentUser
        {"Registry.GetValue(2, K, 'v')", "cu", 0},
    };
    ExpectCases(cases);
}

}  // namespace
}  // namespace nb
