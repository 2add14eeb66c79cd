/*
 * Exercises the File script actions on files in a scratch folder, which scripts know both as D and
 * as the session variable %Scratch%. Each case pairs a script expression with its expected result
 * text and error code; files and times are prepared with the Windows API beforehand and checked
 * with it afterwards. Two derived fixtures touch machine-wide registry state. One copies the
 * pending rename list in its constructor and restores it in its destructor, and also removes the
 * run-once values a test names. The other adds file classes under HKEY_CLASSES_ROOT and deletes
 * them again.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "action_fixture.h"
#include "sys/handle.h"

namespace nb {
namespace {

using test::ActionCase;

// Scratch files only; D is the scratch folder, known to scripts also as
// the session variable "%Scratch%".
class FileActions : public test::ActionFixture {
protected:
    FileActions() {
        prelude = "D = [[" + folder.Path() + "]]\r\n";
        session->sessionVariables.Set("%Scratch%", folder.Path());
    }

    // Turns the forward slashes of the build-time path into backslashes, so the path handed to
    // scripts uses only backslashes.
    static std::string ChildProgram() {
        std::string path = NB_RUN_CHILD_EXE;
        for (char& c : path)
            if (c == '/') c = '\\';
        return path;
    }
};

TEST_F(FileActions, ExistenceSizeAndChecksum) {
    test::WriteWholeFile(folder / "digits.txt", "123456789");
    test::WriteWholeFile(folder / "empty.txt", "");
    // A missing file gives -1 for the size and the largest 32-bit value for the checksum, each
    // with code 1000; an empty file's checksum is 0.
    const ActionCase cases[] = {
        {"File.DoesExist('%Scratch%\\\\digits.txt')", "true", 0},
        {"File.DoesExist(D)", "true", 0},
        {"File.DoesExist(D .. '\\\\none.txt')", "false", 0},
        {"File.GetSize('%Scratch%\\\\digits.txt')", "9", 0},
        {"File.GetSize(D .. '\\\\empty.txt')", "0", 0},
        {"File.GetSize(D .. '\\\\none.txt')", "-1", 1000},
        {"File.GetCRC('%Scratch%\\\\digits.txt')", "3421780262", 0},
        {"File.GetCRC(D .. '\\\\empty.txt')", "0", 0},
        {"File.GetCRC(D .. '\\\\none.txt')", "4294967295", 1000},
    };
    ExpectCases(cases);
}

TEST_F(FileActions, SizesBeyondFourGigabytesAreWhole) {
    unique_hfile file(::CreateFileA((folder / "big.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    LARGE_INTEGER size;
    // 5 << 30 is 5368709120 bytes, above the 4294967296 that a 32-bit size can hold, so the script
    // sees this value only if both halves of the size are combined.
    size.QuadPart = 5LL << 30;
    // Moving the pointer and setting the end gives the file that length without writing the data.
    ASSERT_TRUE(::SetFilePointerEx(file.get(), size, nullptr, FILE_BEGIN));
    ASSERT_TRUE(::SetEndOfFile(file.get()));
    file.reset();
    Expect("File.GetSize(D .. '\\\\big.bin')", "5368709120", 0);
}

// The checksum is read in blocks; content longer than one block crosses them.
TEST_F(FileActions, ChecksumCoversEveryBlock) {
    test::WriteWholeFile(folder / "long.txt", std::string(5000, 'a'));
    Expect("File.GetCRC(D .. '\\\\long.txt')", "1291082102", 0);
}

TEST_F(FileActions, AttributesReadAndWrite) {
    const std::string path = folder / "file.txt";
    test::WriteWholeFile(path, "x");
    // Fields in order: year, month, day of week, day, hour, minute, second, milliseconds.
    // SystemTimeToFileTime ignores the day of week.
    SYSTEMTIME local = {2024, 3, 1, 4, 5, 6, 7, 0};  // Monday, March 4, 2024 05:06:07
    FILETIME localTime, universal;
    ASSERT_TRUE(::SystemTimeToFileTime(&local, &localTime));
    // The time is meant as local time. Storing its UTC form lets the script read 05:06:07 back.
    ASSERT_TRUE(::LocalFileTimeToFileTime(&localTime, &universal));
    {
        unique_hfile file(::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(file);
        // Only the last-write time is set, so for the creation time the test checks just the
        // length: 19 characters, as in 2024-03-04T05:06:07.
        ASSERT_TRUE(::SetFileTime(file.get(), nullptr, nullptr, &universal));
    }
    prelude += "F = D .. '\\\\file.txt'\r\n";
    // The cases run in order and build on each other. Hidden = false clears only that bit and
    // ReadOnly stays set, while Normal = true clears ReadOnly as well. Directory and the unknown
    // key Other in the first call do not make it fail.
    const ActionCase cases[] = {
        {"File.GetAttributes(F).WriteDate", "Monday, March 04, 2024", 0},
        {"File.GetAttributes(F).WriteDateISO", "2024-03-04T05:06:07", 0},
        {"string.len(File.GetAttributes(F).CreationDateISO)", "19", 0},
        {"File.GetAttributes(F).Directory", "false", 0},
        {"File.GetAttributes(D).Directory", "true", 0},
        {"File.GetAttributes(D .. '\\\\none')", "nil", 1000},
        {"File.SetAttributes(F, {ReadOnly = true, Hidden = true, Directory = true, Other = 1})", "nil", 0},
        {"File.GetAttributes(F).ReadOnly", "true", 0},
        {"File.GetAttributes(F).Hidden", "true", 0},
        {"File.GetAttributes(F).System", "false", 0},
        {"File.SetAttributes(F, {Hidden = false})", "nil", 0},
        {"File.GetAttributes(F).Hidden", "false", 0},
        {"File.GetAttributes(F).ReadOnly", "true", 0},
        {"File.SetAttributes(F, {Normal = true})", "nil", 0},
        {"File.GetAttributes(F).ReadOnly", "false", 0},
        {"File.SetAttributes(D .. '\\\\none', {ReadOnly = true})", "nil", 1000},
    };
    ExpectCases(cases);
}

// Wine's file systems refuse compression: the attribute bits are still set.
TEST_F(FileActions, RefusedCompressionKeepsTheAttributes) {
    test::WriteWholeFile(folder / "file.txt", "x");
    prelude += "F = D .. '\\\\file.txt'\r\n";
    // The call returns nil with code 1038, yet ReadOnly from the same table is applied and
    // Compressed reads back false.
    const ActionCase cases[] = {
        {"File.SetAttributes(F, {ReadOnly = true, Compressed = true})", "nil", 1038},
        {"File.GetAttributes(F).ReadOnly", "true", 0},
        {"File.GetAttributes(F).Compressed", "false", 0},
    };
    ExpectCases(cases);
}

TEST_F(FileActions, VersionResourcesAreRead) {
    const std::string child = ChildProgram();
    prelude += "C = [[" + child + "]]\r\n";
    test::WriteWholeFile(folder / "plain.txt", "no resources here");
    // C is the child program, which carries a version resource. A plain text file and a missing
    // file both give nil with 1030, and an absent LegalCopyright gives empty text with code 0.
    const ActionCase cases[] = {
        {"File.GetVersionInfo(C).FileVersion", "1.2.3.4", 0},
        {"File.GetVersionInfo(C).ProductVersion", "5.6.7.8", 0},
        {"File.GetVersionInfo(C).CompanyName", "Novabridge Tests", 0},
        {"File.GetVersionInfo(C).OriginalFilename", "run_child.exe", 0},
        {"File.GetVersionInfo(C).LegalCopyright", "", 0},
        {"File.GetVersionInfo(D .. '\\\\plain.txt')", "nil", 1030},
        {"File.GetVersionInfo(D .. '\\\\none.exe')", "nil", 1030},
    };
    ExpectCases(cases);
}

TEST_F(FileActions, ShortNamesOfExistingPathsOnly) {
    test::WriteWholeFile(folder / "a rather long file name.text", "x");
    const ActionCase cases[] = {
        {"File.DoesExist(File.GetShortName(D .. '\\\\a rather long file name.text'))", "true", 0},
        {"File.GetShortName(D .. '\\\\none.txt')", "", 1000},
    };
    ExpectCases(cases);
}

TEST_F(FileActions, FilesHeldOpenAreInUse) {
    const std::string path = folder / "held.txt";
    test::WriteWholeFile(path, "x");
    prelude += "F = D .. '\\\\held.txt'\r\n";
    Expect("File.IsInUse(F)", "false", 0);
    {
        // The handle shares only reading, so while it is open the file counts as in use; leaving
        // the block closes it.
        unique_hfile held(
            ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        Expect("File.IsInUse(F)", "true", 0);
    }
    Expect("File.IsInUse(F)", "false", 0);
    Expect("File.IsInUse(D .. '\\\\none.txt')", "false", 1000);
}

TEST_F(FileActions, RenameReportsEachFailure) {
    test::WriteWholeFile(folder / "a.txt", "a");
    test::WriteWholeFile(folder / "b.txt", "b");
    // The cases run in order. Once a.txt has been renamed, renaming it again gives 1021. Renaming
    // c.txt onto the existing b.txt gives 1033, a rename onto its own name gives 0, and a name
    // containing | gives 1032.
    const ActionCase cases[] = {
        {"File.Rename(D .. '\\\\a.txt', '%Scratch%\\\\c.txt')", "nil", 0},
        {"File.DoesExist(D .. '\\\\c.txt')", "true", 0},
        {"File.Rename(D .. '\\\\a.txt', D .. '\\\\d.txt')", "nil", 1021},
        {"File.Rename(D .. '\\\\c.txt', D .. '\\\\b.txt')", "nil", 1033},
        {"File.Rename(D .. '\\\\c.txt', D .. '\\\\c.txt')", "nil", 0},
        {"File.Rename(D .. '\\\\c.txt', D .. '\\\\bad|name.txt')", "nil", 1032},
    };
    ExpectCases(cases);
    // The failed renames leave c.txt with the content of the first a.txt.
    EXPECT_EQ(test::ReadWholeFile(folder / "c.txt"), "a");
}

// Mended: a new name that differs only in letter case once reported success
// and left the old name.
TEST_F(FileActions, RenameChangesLetterCase) {
    test::WriteWholeFile(folder / "lower.txt", "x");
    Expect("File.Rename(D .. '\\\\lower.txt', D .. '\\\\LOWER.txt')", "nil", 0);
    WIN32_FIND_DATAA entry;
    // FindFirstFileA matches names regardless of case and returns the name as stored, so cFileName
    // shows whether the letters changed.
    unique_hfind find(::FindFirstFileA((folder / "lower.txt").c_str(), &entry));
    ASSERT_TRUE(find);
    EXPECT_STREQ(entry.cFileName, "LOWER.txt");
}

// The prefix's own restart-time list and run-once key: what the tests add is
// removed again, and the rename list gets back its earlier bytes.
class RebootActions : public FileActions {
protected:
    static constexpr const char* kSessionManager = "System\\CurrentControlSet\\Control\\Session Manager";
    static constexpr const char* kPending = "PendingFileRenameOperations";
    static constexpr const char* kRunOnce = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

    // hadPending_ tells an absent value apart from an empty one. The destructor writes the saved
    // bytes back, or deletes the value if there was none.
    RebootActions() { hadPending_ = ReadValue(kSessionManager, kPending, pending_); }
    ~RebootActions() override {
        unique_hkey key;
        if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_SET_VALUE, key.put()) == ERROR_SUCCESS) {
            if (hadPending_)
                ::RegSetValueExA(key.get(), kPending, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(pending_.data()),
                                 static_cast<DWORD>(pending_.size()));
            else
                ::RegDeleteValueA(key.get(), kPending);
        }
        if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRunOnce, 0, KEY_SET_VALUE, key.put()) == ERROR_SUCCESS)
            for (const std::string& name : runOnceNames_) ::RegDeleteValueA(key.get(), name.c_str());
    }

    // Reads in two steps: the first query gives the size in bytes and the second fills a buffer of
    // that size. It returns false if the key or the value is missing, and the data keeps any
    // embedded or trailing NULs.
    static bool ReadValue(const char* keyPath, const char* name, std::string& data) {
        unique_hkey key;
        if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS) return false;
        DWORD size = 0;
        if (::RegQueryValueExA(key.get(), name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) return false;
        data.assign(size, '\0');
        return ::RegQueryValueExA(key.get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(&data[0]), &size) ==
               ERROR_SUCCESS;
    }

    // The rename list as its entries, upper-cased.
    static std::string PendingEntries() {
        std::string data;
        ReadValue(kSessionManager, kPending, data);
        // A multi-string value separates its entries with NUL. After this each entry ends in |, an
        // empty entry shows as ||, and upper-casing lets the checks ignore letter case.
        for (char& c : data)
            if (c == '\0') c = '|';
        return test::ToUpper(data);
    }

    bool hadPending_ = false;
    std::string pending_;
    std::vector<std::string> runOnceNames_;
};

TEST_F(RebootActions, RestartOperationsAreListedForTheSystem) {
    test::WriteWholeFile(folder / "old.dll", "x");
    test::WriteWholeFile(folder / "new.dll", "y");
    const ActionCase cases[] = {
        {"File.DeleteOnReboot('%Scratch%\\\\old.dll')", "nil", 0},
        {"File.MoveOnReboot('%Scratch%\\\\new.dll', D .. '\\\\moved.dll')", "nil", 0},
    };
    ExpectCases(cases);
    const std::string entries = PendingEntries();
    const std::string old = test::ToUpper(folder / "old.dll");
    const std::string moved = test::ToUpper(folder / "new.dll") + "|!\\??\\" + test::ToUpper(folder / "moved.dll");
    // A delete is recorded as the path followed by an empty destination, which shows as ||.
    EXPECT_NE(entries.find(old + "||"), std::string::npos) << entries;
    EXPECT_NE(entries.find(moved), std::string::npos) << entries;
}

TEST_F(RebootActions, RunOnceEntriesQuoteTheProgram) {
    const std::string program = folder / "setup app.exe";
    // This is filled before the scripts run, so the destructor removes the values even when a
    // later assertion ends the test.
    runOnceNames_ = {program, folder / "plain.exe"};
    const ActionCase cases[] = {
        {"File.RunOnReboot('%Scratch%\\\\setup app.exe', '/quiet /log')", "nil", 0},
        {"File.RunOnReboot(D .. '\\\\plain.exe')", "nil", 0},
    };
    ExpectCases(cases);
    std::string data;
    ASSERT_TRUE(ReadValue(kRunOnce, program.c_str(), data));
    // c_str cuts the data at its first NUL, which drops the registry terminator. The value is
    // named after the full program path and holds the quoted path, then the arguments if any.
    EXPECT_EQ(std::string(data.c_str()), "\"" + program + "\" /quiet /log");
    ASSERT_TRUE(ReadValue(kRunOnce, (folder / "plain.exe").c_str(), data));
    EXPECT_EQ(std::string(data.c_str()), "\"" + folder / "plain.exe" + "\"");
}

// Test classes below HKEY_CLASSES_ROOT, removed afterwards.
class ViewerActions : public FileActions {
protected:
    // The four classes give GetDefaultViewer four cases: a quoted program followed by "%1", a
    // command that names no .exe, a program in the scratch folder that does not exist, and a class
    // with no command key.
    ViewerActions() {
        const std::string notepad = SystemFolder() + "\\notepad.exe";
        AddClass("nbtestgood", "\"" + notepad + "\" \"%1\"");
        AddClass("nbtestnoexe", "rundll32 shell32,OpenAs %1");
        AddClass("nbtestgone", "\"" + folder.Path() + "\\gone.exe\" %1");
        AddClass("nbtestnocommand", "");
    }
    ~ViewerActions() override {
        // RegDeleteTreeA removes a key's subkeys and values but not the key itself. RegDeleteKeyA
        // then removes the emptied class key and its .name extension key.
        for (const char* name : {"nbtestgood", "nbtestnoexe", "nbtestgone", "nbtestnocommand"}) {
            ::RegDeleteTreeA(HKEY_CLASSES_ROOT, name);
            ::RegDeleteKeyA(HKEY_CLASSES_ROOT, name);
            ::RegDeleteKeyA(HKEY_CLASSES_ROOT, (std::string(".") + name).c_str());
        }
    }

    static std::string SystemFolder() {
        char path[MAX_PATH] = {};
        ::GetSystemDirectoryA(path, MAX_PATH);
        return path;
    }

    // ".<name>" names the class <name>, whose open command is `command` (no
    // command key when it is empty).
    void AddClass(const std::string& name, const std::string& command) {
        ::RegSetValueA(HKEY_CLASSES_ROOT, ("." + name).c_str(), REG_SZ, name.c_str(), 0);
        // RegSetValueA sets the default value of the subkey it names and creates the subkey as
        // needed. With no command, the class key gets only a default text, so the class exists
        // without shell\open\command.
        if (command.empty())
            ::RegSetValueA(HKEY_CLASSES_ROOT, name.c_str(), REG_SZ, "no command", 0);
        else
            ::RegSetValueA(HKEY_CLASSES_ROOT, (name + "\\shell\\open\\command").c_str(), REG_SZ, command.c_str(), 0);
    }
};

TEST_F(ViewerActions, DefaultViewerFollowsTheOpenCommand) {
    const std::string notepad = test::ToUpper(SystemFolder() + "\\notepad.exe");
    prelude += "function Up(t) return string.upper(t) end\r\n";
    // The stray space, doubled dot and inner space of ' ..nbtest good' still lead to nbtestgood.
    // The failures give 1015 for an unknown extension, 1016 for no command, 1017 for a command
    // naming no .exe and 1018 for a missing program.
    const ActionCase cases[] = {
        {"Up(File.GetDefaultViewer('.nbtestgood'))", notepad.c_str(), 0},
        {"Up(File.GetDefaultViewer('nbtestgood'))", notepad.c_str(), 0},
        {"Up(File.GetDefaultViewer(' ..nbtest good'))", notepad.c_str(), 0},
        {"File.GetDefaultViewer('.nbtestnone')", "", 1015},
        {"File.GetDefaultViewer('nbtestnocommand')", "", 1016},
        {"File.GetDefaultViewer('nbtestnoexe')", "", 1017},
        {"File.GetDefaultViewer('nbtestgone')", "", 1018},
    };
    ExpectCases(cases);
}

TEST_F(FileActions, MissingArgumentsEndTheScript) {
    EXPECT_EQ(Run("File.Rename('a')"), 1);
    EXPECT_TRUE(LogHas("Error\tScript: Client Script, Line 2: 2 arguments required. (-1)")) << LogText();
    EXPECT_EQ(Run("File.SetAttributes(D, 'x')"), 1);
    EXPECT_TRUE(LogHas("Error\tScript: Client Script, Line 2: Argument 2 must be of type table. (-1)"));
}

}  // namespace
}  // namespace nb
