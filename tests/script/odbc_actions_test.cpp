/*
 * Tests the ODBC script actions against the real ODBC installer library using a test driver. The
 * driver's registry name and setup file name include the process id, so each process uses its own.
 * The prelude gives scripts the driver name, the setup file name and the path of calls.txt, where
 * the driver's setup library logs each configuration call. The destructor deletes the copied setup
 * file if one was copied and removes the driver's registry key.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "action_fixture.h"

namespace nb {
namespace {

using test::ActionCase;

// Lowercases the text byte by byte. The cast to unsigned char keeps tolower defined for bytes
// above 127.
std::string LowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A driver of our own (tests/support/fixtures/odbc_test_driver.c), installed
// and removed through the prefix's real ODBC installer library; its setup
// library writes each ConfigDSN call into calls.txt.
class OdbcActions : public test::ActionFixture {
protected:
    // Built into the folder of the other test libraries.
    static std::string SetupLibrary() {
        const std::string sibling = NB_CALL_TARGET_DLL;
        // Keeps the folder of the test library path and appends the driver's file name, then
        // switches slashes to backslashes.
        std::string path = sibling.substr(0, sibling.find_last_of("\\/") + 1) + "odbc_test_driver.dll";
        for (char& c : path)
            if (c == '/') c = '\\';
        return path;
    }
    OdbcActions() {
        driver_ = "NB Test Driver " + std::to_string(::GetCurrentProcessId());
        setupName_ = "nb_odbc_test_driver_" + std::to_string(::GetCurrentProcessId()) + ".dll";
        prelude = "DRIVER = [[" + driver_ + "]]\r\nSETUP = [[" + setupName_ + "]]\r\nLOG = [[" +
                  (folder / "calls.txt") + "]]\r\n";
    }
    ~OdbcActions() override {
        // installedSetup_ is set only once the test knows where to copy, so an early failure skips
        // the file deletion.
        if (!installedSetup_.empty()) ::DeleteFileA(installedSetup_.c_str());
        const std::string key = "Software\\ODBC\\ODBCINST.INI\\" + driver_;
        ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, key.c_str());
        ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, key.c_str());
    }
    bool DriverKeyExists() {
        // The installer records a registered driver under this key below HKEY_LOCAL_MACHINE. The
        // key is closed again at once.
        HKEY key = nullptr;
        const std::string path = "Software\\ODBC\\ODBCINST.INI\\" + driver_;
        const bool exists = ::RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS;
        if (exists) ::RegCloseKey(key);
        return exists;
    }
    std::string driver_, setupName_, installedSetup_;
};

TEST_F(OdbcActions, ADriverIsInstalledConfiguredAndRemoved) {
    // As a setup program does: register the driver, then copy its files
    // into the folder the installer names (the system folder).
    ASSERT_EQ(Run("FOLDER = ODBC.InstallDriver(DRIVER .. '\\\\0Driver=' .. SETUP .. '\\\\0Setup=' .. SETUP .. "
                  "'\\\\0')\r\nE = Application.GetLastError()"),
              0);
    EXPECT_EQ(Global("E"), "0");
    EXPECT_TRUE(DriverKeyExists());
    // InstallDriver returns the folder the driver's files belong in. The setup library is copied
    // there under setupName_, the name given as Setup=, so that ConfigDataSource can load it.
    installedSetup_ = Global("FOLDER") + "\\" + setupName_;
    ASSERT_TRUE(::CopyFileA(SetupLibrary().c_str(), installedSetup_.c_str(), FALSE)) << installedSetup_;
    // In the script text, attributes are separated by a backslash followed by 0. calls.txt records
    // each call with the attribute pairs joined by semicolons. The second case has no trailing
    // separator and still logs the same pairs. The refused DSN reaches the library and is logged,
    // yet gives 3510. The over-long case never appears in calls.txt.
    const ActionCase cases[] = {
        {"ODBC.ConfigDataSource(DRIVER, 'DSN=Mine\\\\0LOG=' .. LOG .. '\\\\0', 1)", "nil", 0},
        {"ODBC.ConfigDataSource(DRIVER, 'DSN=Mine\\\\0Database=x.db\\\\0LOG=' .. LOG, 2)", "nil", 0},
        {"ODBC.ConfigDataSource(DRIVER, 'DSN=Refused\\\\0LOG=' .. LOG, 1)", "nil", 3510},
        // Too long: refused before the library is asked.
        {"ODBC.ConfigDataSource(DRIVER, 'LOG=' .. LOG .. '\\\\0' .. string.rep('x', 1000), 1)", "nil", 3501},
    };
    ExpectCases(cases);
    EXPECT_EQ(test::ReadWholeFile(folder / "calls.txt"),
              "1|" + driver_ + "|DSN=Mine;LOG=" + (folder / "calls.txt") + "\n" + "2|" + driver_ +
                  "|DSN=Mine;Database=x.db;LOG=" + (folder / "calls.txt") + "\n" + "1|" + driver_ +
                  "|DSN=Refused;LOG=" + (folder / "calls.txt") + "\n");
    // UninstallDriver returns 0 here, and afterwards the driver's registry key is gone.
    Expect("ODBC.UninstallDriver(DRIVER)", "0", 0);
    EXPECT_FALSE(DriverKeyExists());
}

TEST_F(OdbcActions, TheDriverManagerAndUnknownDrivers) {
    char system[MAX_PATH] = {};
    ::GetSystemDirectoryA(system, MAX_PATH);
    // The system folder is lowercased and the script lowercases InstallManager's result, so a
    // difference in letter case alone cannot fail the test.
    const std::string systemFolder = LowerCase(system);
    // Names of 1001 characters are refused with 3501. The last case uses a driver never installed
    // in this test, so ConfigDataSource reports 3505.
    const ActionCase cases[] = {
        {"string.lower(ODBC.InstallManager())", systemFolder.c_str(), 0},
        {"ODBC.UninstallManager() >= 0", "true", 0},
        {"ODBC.UninstallDriver(string.rep('d', 1001))", "-1", 3501},
        {"ODBC.InstallDriver(string.rep('d', 1001))", "", 3501},
        // The installer's "component not found" (6).
        {"ODBC.ConfigDataSource(DRIVER, 'DSN=Mine', 1)", "nil", 3505},
    };
    ExpectCases(cases);
}

}  // namespace
}  // namespace nb
