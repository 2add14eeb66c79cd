/*
 * Exercises the script actions that copy, move, delete, find and install files, working in a
 * scratch folder that scripts call D. Helpers build trees of files by relative name, set how old
 * they are and look for leftover ~nb*.tmp files from copies. Each case pairs a script expression
 * with its expected result text and error code; other tests run a whole script and read its
 * globals back. Lua callbacks and a recording status dialog table log what the engine reports, so
 * order and counts can be checked. The last tests call the install and file protection helpers
 * directly.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "action_fixture.h"
#include "file_age.h"
#include "core/strings/file_versions.h"
#include "sys/file_install.h"
#include "sys/file_protection.h"
#include "sys/file_system.h"
#include "sys/handle.h"
#include "sys/install_versions.h"

namespace nb {
namespace {

using test::ActionCase;

// Every test works in its scratch folder, named D in the scripts.
class FileOperationActions : public test::ActionFixture {
protected:
    FileOperationActions() { prelude = "D = [[" + folder.Path() + "]]\r\n"; }

    void Write(const std::string& name, const std::string& content) {
        // Parent folders are created first, so a nested name such as src\sub\a.txt works in one
        // call.
        CreateFolderPath(FolderOf(folder / name));
        test::WriteWholeFile(folder / name, content);
    }
    void MakeFolder(const std::string& name) { ASSERT_TRUE(CreateFolderPath(folder / name)); }
    std::string Read(const std::string& name) { return test::ReadWholeFile(folder / name); }
    bool Exists(const std::string& name) { return PathExists(folder / name); }
    // Returns the text before the last backslash, so a\b\c.txt gives a\b. When there is no
    // backslash, rfind gives npos and the whole text comes back.
    static std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('\\')); }

    // Runs a script that must not raise.
    void RunOk(const std::string& text) { ASSERT_EQ(Run(text), 0) << text; }

    // Makes `name` older (or newer) than now by `seconds`.
    void SetAge(const std::string& name, int seconds) { test::SetLastWriteAge(folder / name, seconds); }

    // No temporary file of a copy is left anywhere in the folder.
    bool NoStagedFilesIn(const std::string& name) {
        WIN32_FIND_DATAA data;
        // An invalid find handle means no file matches the pattern.
        unique_hfind find(::FindFirstFileA((folder / name + "\\~nb*.tmp").c_str(), &data));
        return !find;
    }
};

TEST_F(FileOperationActions, CopyOutcomes) {
    Write("src\\a.txt", "alpha");
    Write("src\\b.log", "beta");
    Write("dst\\kept.txt", "old");
    Write("src\\kept.txt", "new");
    // A target that ends in a backslash keeps the source's name, and false as the fourth argument
    // leaves kept.txt with its old content. A relative source, a folder or a bad character gives
    // 1019 and no match gives 1021. A wildcard onto one file name gives 1020, a missing target
    // folder 1022 and a callback that is not a function 1029.
    const ActionCase cases[] = {
        {R"(File.Copy(D..'\\src\\a.txt', D..'\\dst\\'))", "nil", 0},
        {R"(File.Copy(D..'\\src\\a.txt', D..'\\dst\\renamed.txt'))", "nil", 0},
        {R"(File.Copy(D..'\\src\\kept.txt', D..'\\dst\\', true, false))", "nil", 0},
        {R"(File.Copy(D..'\\src\\none.txt', D..'\\dst\\'))", "nil", 1021},
        {R"(File.Copy(D..'\\src\\*.none', D..'\\dst\\'))", "nil", 1021},
        {R"(File.Copy('a.txt', D..'\\dst\\'))", "nil", 1019},
        {R"(File.Copy(D..'\\src\\', D..'\\dst\\'))", "nil", 1019},
        {R"(File.Copy(D..'\\src\\a|b.txt', D..'\\dst\\'))", "nil", 1019},
        {R"(File.Copy(D..'\\src\\*.txt', D..'\\dst\\x.txt'))", "nil", 1020},
        {R"(File.Copy(D..'\\src\\a.txt', D..'\\missing\\'))", "nil", 1022},
        {R"(File.Copy(D..'\\src\\a.txt', D..'\\missing\\x.txt'))", "nil", 1022},
        {R"(File.Copy(D..'\\src\\a.txt', D..'\\dst\\', true, true, false, true, 'not a function'))", "nil", 1029},
    };
    ExpectCases(cases);
    EXPECT_EQ(Read("dst\\a.txt"), "alpha");
    EXPECT_EQ(Read("dst\\renamed.txt"), "alpha");
    EXPECT_EQ(Read("dst\\kept.txt"), "old");
    EXPECT_TRUE(NoStagedFilesIn("dst"));
}

TEST_F(FileOperationActions, ArgumentErrorsRaiseTheSystemMessages) {
    // pcall catches each raised message. A nil passed where a boolean belongs is a type error; it
    // does not fall back to the default.
    RunOk(R"(ok, m1 = pcall(File.Copy, D)
ok, m2 = pcall(File.Copy, D..'\\a', D..'\\b', nil)
ok, m3 = pcall(File.Install, D..'\\a', D..'\\b', 0, 'yes'))");
    EXPECT_NE(Global("m1").find("2 arguments required."), std::string::npos) << Global("m1");
    EXPECT_NE(Global("m2").find("Argument 3 must be of type boolean."), std::string::npos) << Global("m2");
    EXPECT_NE(Global("m3").find("Argument 4 must be of type boolean."), std::string::npos) << Global("m3");
}

TEST_F(FileOperationActions, RecursiveCopyRebuildsTheTreeSubfoldersFirst) {
    Write("src\\top.txt", "t");
    Write("src\\sub\\inner.txt", "i");
    Write("src\\sub\\deeper\\deep.txt", "d");
    MakeFolder("out");
    MakeFolder("flat");
    // The callback gets bytes done over all files and their total, then the same for the current
    // file. Each file here is one byte, so the overall pair runs from 1/3 to 3/3 and the file pair
    // is 1/1. string.sub from len(D) + 2 drops D and the backslash after it. Files in the deepest
    // folder come first.
    RunOk(R"(seen = {}
File.Copy(D..'\\src\\*.*', D..'\\out\\', true, true, false, true, function(s, d, done, total, fileDone, size)
  table.insert(seen, string.sub(s, string.len(D) + 2) .. '>' .. string.sub(d, string.len(D) + 2) .. ' ' ..
               done .. '/' .. total .. ' ' .. fileDone .. '/' .. size)
  return true
end)
e = Application.GetLastError()
order = table.concat(seen, ','))");
    EXPECT_EQ(Global("e"), "0");
    EXPECT_EQ(Global("order"),
              "src\\sub\\deeper\\deep.txt>out\\sub\\deeper\\deep.txt 1/3 1/1,"
              "src\\sub\\inner.txt>out\\sub\\inner.txt 2/3 1/1,"
              "src\\top.txt>out\\top.txt 3/3 1/1");
    EXPECT_EQ(Read("out\\sub\\deeper\\deep.txt"), "d");
    // With false as the third argument, subfolders are not copied.
    RunOk(R"(File.Copy(D..'\\src\\*.*', D..'\\flat\\', false))");
    EXPECT_TRUE(Exists("flat\\top.txt"));
    EXPECT_FALSE(Exists("flat\\sub"));
}

TEST_F(FileOperationActions, HiddenFilesAreCopiedOnlyWhenAsked) {
    Write("src\\shown.txt", "s");
    Write("src\\hidden.txt", "h");
    ASSERT_TRUE(::SetFileAttributesA((folder / "src\\hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN));
    MakeFolder("a");
    MakeFolder("b");
    // False as the sixth argument leaves hidden files out. By default they are copied, and each
    // copy keeps its source's attributes, the hidden bit included.
    ExpectCases({{R"(File.Copy(D..'\\src\\*.txt', D..'\\a\\', true, true, false, false))", "nil", 0},
                 {R"(File.Copy(D..'\\src\\*.txt', D..'\\b\\'))", "nil", 0}});
    EXPECT_TRUE(Exists("a\\shown.txt"));
    EXPECT_FALSE(Exists("a\\hidden.txt"));
    EXPECT_TRUE(Exists("b\\hidden.txt"));
    for (const char* name : {"shown.txt", "hidden.txt"})
        EXPECT_EQ(::GetFileAttributesA((folder / "b\\" + name).c_str()),
                  ::GetFileAttributesA((folder / "src\\" + name).c_str()))
            << name;
}

// The file moves in large pieces, yet scripts still hear of every 8192 bytes.
TEST_F(FileOperationActions, ALargeFileIsReportedEvery8192Bytes) {
    // 2097152 + 24576 + 100 = 2121828 bytes: 259 full steps of 8192 bytes and one of 100, so 260
    // calls with one uneven. The second copy's callback answers false once the bytes done reach
    // 200 * 8192 = 1638400, which cancels with 1027 and keeps the old target.
    const size_t size = 2 * 1024 * 1024 + 3 * 8192 + 100;
    Write("src\\large.bin", std::string(size, 'L'));
    Write("dst\\large.bin", "old");
    Write("cut\\large.bin", "kept");
    RunOk(R"(steps, uneven, last = 0, 0, 0
File.Copy(D..'\\src\\large.bin', D..'\\dst\\', true, true, false, true, function(s, d, done, total, fileDone, size)
  if fileDone - last ~= 8192 then uneven = uneven + 1 end
  steps, last = steps + 1, fileDone
  return true
end)
e = Application.GetLastError()
File.Copy(D..'\\src\\large.bin', D..'\\cut\\large.bin', true, true, false, true, function(s, d, done)
  return done < 200 * 8192
end)
cut = Application.GetLastError())");
    EXPECT_EQ(Global("e"), "0");
    EXPECT_EQ(Global("steps"), std::to_string(size / 8192 + 1));
    EXPECT_EQ(Global("uneven"), "1");  // the last 100 bytes
    EXPECT_EQ(Global("last"), std::to_string(size));
    EXPECT_EQ(Read("dst\\large.bin").size(), size);
    EXPECT_EQ(Global("cut"), "1027");
    EXPECT_EQ(Read("cut\\large.bin"), "kept");
    EXPECT_TRUE(NoStagedFilesIn("cut"));
}

// Mended: a file was judged "the same" by comparing its path texts, so a short
// name slipped through, the copy truncated the file and a move deleted it.
TEST_F(FileOperationActions, ACopyOrMoveOntoItselfLeavesTheFileAlone) {
    Write("Long Folder Name\\some file.txt", "precious");
    char shortPath[MAX_PATH] = {};
    // The short path names the same file with different text. Copy and Move must see that it is
    // the same file and return code 0, Install returns false with 1020, and the content stays as
    // it was.
    ASSERT_GT(::GetShortPathNameA((folder / "Long Folder Name\\some file.txt").c_str(), shortPath, MAX_PATH), 0u);
    prelude += std::string("S = [[") + shortPath + "]]\r\n";
    ExpectCases({{R"(File.Copy(D..'\\Long Folder Name\\some file.txt', D..'\\Long Folder Name\\some file.txt'))",
                  "nil", 0},
                 {R"(File.Copy(S, D..'\\LONG FOLDER NAME\\SOME FILE.TXT'))", "nil", 0},
                 {R"(File.Move(S, D..'\\Long Folder Name\\some file.txt'))", "nil", 0},
                 {R"(File.Install(S, D..'\\Long Folder Name\\some file.txt', 2))", "false", 1020}});
    EXPECT_EQ(Read("Long Folder Name\\some file.txt"), "precious");
}

// Mended: the target was deleted before the copy began, so a cancelled or
// failed copy lost the file it was meant to replace.
TEST_F(FileOperationActions, ACancelledCopyKeepsTheOldTarget) {
    Write("src\\big.bin", std::string(3 * 8192 + 100, 'n'));
    Write("dst\\big.bin", "old content");
    Write("src\\new.bin", std::string(3 * 8192, 'n'));
    // Each callback answers false at its first call. Each copy is cancelled with 1027, the
    // existing target keeps its content, and no new or staged file is left.
    ExpectCases({
        {R"(File.Copy(D..'\\src\\big.bin', D..'\\dst\\', true, true, false, true, function() return false end))",
         "nil", 1027},
        {R"(File.Copy(D..'\\src\\new.bin', D..'\\dst\\', true, true, false, true, function() return false end))",
         "nil", 1027},
        {R"(File.Install(D..'\\src\\big.bin', D..'\\dst\\big.bin', 2, false, false, function() return false end))",
         "false", 1027},
    });
    EXPECT_EQ(Read("dst\\big.bin"), "old content");
    EXPECT_FALSE(Exists("dst\\new.bin"));
    EXPECT_TRUE(NoStagedFilesIn("dst"));
}

TEST_F(FileOperationActions, OverwriteReplacesReadOnlyTargetsWithTheSourceTimes) {
    Write("src\\a.txt", "fresh");
    Write("dst\\a.txt", "stale");
    // The source's write time is set an hour back, so equal times after the copy show they came
    // from the source and not from the moment of copying.
    SetAge("src\\a.txt", 3600);
    ASSERT_TRUE(::SetFileAttributesA((folder / "dst\\a.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    ExpectCases({{R"(File.Copy(D..'\\src\\a.txt', D..'\\dst\\'))", "nil", 0}});
    EXPECT_EQ(Read("dst\\a.txt"), "fresh");
    WIN32_FILE_ATTRIBUTE_DATA from, to;
    ASSERT_TRUE(::GetFileAttributesExA((folder / "src\\a.txt").c_str(), GetFileExInfoStandard, &from));
    ASSERT_TRUE(::GetFileAttributesExA((folder / "dst\\a.txt").c_str(), GetFileExInfoStandard, &to));
    EXPECT_EQ(::CompareFileTime(&from.ftLastWriteTime, &to.ftLastWriteTime), 0);
}

TEST_F(FileOperationActions, CallbackAnswersDecideTheOutcome) {
    Write("src\\a.txt", std::string(100, 'a'));
    // True lets the copy finish and false cancels it with 1027. An error raised in the callback
    // gives 1028. A callback that is not a function, such as 42 or a table, gives 1029 without
    // doing anything. The three folders are made after the array is built but before the cases
    // run.
    const ActionCase cases[] = {
        {R"(File.Copy(D..'\\src\\a.txt', D..'\\d1\\', true, true, false, true, function() return true end))", "nil",
         0},
        {R"(File.Copy(D..'\\src\\a.txt', D..'\\d2\\', true, true, false, true, function() return false end))",
         "nil", 1027},
        {R"(File.Copy(D..'\\src\\a.txt', D..'\\d3\\', true, true, false, true, function() error('boom') end))",
         "nil", 1028},
        {R"(File.Delete(D..'\\src\\a.txt', false, false, false, function() error('boom') end))", "nil", 1028},
        {R"(File.Delete(D..'\\src\\a.txt', false, false, false, 42))", "nil", 1029},
        {R"(File.Find(D, '*.txt', true, false, nil, {}))", "nil", 1029},
    };
    ::CreateDirectoryA((folder / "d1").c_str(), nullptr);
    ::CreateDirectoryA((folder / "d2").c_str(), nullptr);
    ::CreateDirectoryA((folder / "d3").c_str(), nullptr);
    ExpectCases(cases);
    EXPECT_TRUE(Exists("d1\\a.txt"));
    EXPECT_FALSE(Exists("d2\\a.txt"));
    EXPECT_TRUE(Exists("src\\a.txt"));
}

// Mended: an explicit nil in a callback's place counted as no callback, and
// the operation ran. A nil the script passed is a value that is not a
// function: nothing is done and the code is 1029.
TEST_F(FileOperationActions, AnExplicitNilCallbackDoesNothing) {
    Write("src\\a.txt", "alpha");
    Write("t\\b.txt", "beta");
    MakeFolder("dst");
    // GoOn is defined in this run and used by the later ones, so these cases rely on script
    // globals lasting from one run of the fixture to the next.
    RunOk("GoOn = function() return true end");
    // Each action is given an explicit nil in a callback place, including the second callback
    // places of Install and File.Find.
    const ActionCase cases[] = {
        {R"(File.Copy(D..'\\src\\a.txt', D..'\\dst\\', true, true, false, true, nil))", "nil", 1029},
        {R"(File.Move(D..'\\src\\a.txt', D..'\\dst\\', true, true, false, true, nil))", "nil", 1029},
        {R"(File.Delete(D..'\\src\\a.txt', false, false, false, nil))", "nil", 1029},
        {R"(File.Install(D..'\\src\\a.txt', D..'\\dst\\i.txt', 2, false, false, nil))", "false", 1029},
        {R"(File.Install(D..'\\src\\a.txt', D..'\\dst\\i.txt', 2, false, false, GoOn, nil))", "false", 1029},
        {R"(File.Find(D, '*.txt', true, false, nil))", "nil", 1029},
        {R"(File.Find(D, '*.txt', true, false, GoOn, nil))", "nil", 1029},
        {R"(Folder.Find(D, '*', true, nil))", "nil", 1029},
        {R"(Folder.DeleteTree(D..'\\t', nil))", "nil", 1029},
    };
    ExpectCases(cases);
    EXPECT_EQ(Read("src\\a.txt"), "alpha");
    EXPECT_FALSE(Exists("dst\\a.txt"));
    EXPECT_FALSE(Exists("dst\\i.txt"));
    EXPECT_EQ(Read("t\\b.txt"), "beta");
}

// Mended: the error for a callback answer that is not a boolean was raised
// while the engine still held its files open.
TEST_F(FileOperationActions, ANonBooleanAnswerStopsTheEngineThenRaises) {
    Write("src\\a.txt", std::string(20000, 'a'));
    Write("dst\\a.txt", "old");
    // The callback returns nothing, and the raised message names argument -1. Both os.remove calls
    // succeed only after the copy has released the files.
    RunOk(R"(ok, message = pcall(File.Copy, D..'\\src\\a.txt', D..'\\dst\\', true, true, false, true, function() end)
removed = tostring(os.remove(D..'\\dst\\a.txt') and os.remove(D..'\\src\\a.txt')))");
    EXPECT_NE(Global("message").find("Argument -1 must be of type boolean."), std::string::npos)
        << Global("message");
    EXPECT_EQ(Global("removed"), "true");
    EXPECT_TRUE(NoStagedFilesIn("dst"));
    Write("x\\y.txt", "y");
    // An answer of 1 is rejected the same way, and the file to be deleted stays.
    RunOk(R"(ok, message = pcall(File.Delete, D..'\\x\\*.*', true, false, false, function() return 1 end))");
    EXPECT_NE(Global("message").find("Argument -1 must be of type boolean."), std::string::npos);
    EXPECT_TRUE(Exists("x\\y.txt"));
}

TEST_F(FileOperationActions, MoveDeletesSourcesAndTheirEmptiedFolders) {
    Write("src\\one\\a.txt", "a");
    Write("src\\b.txt", "b");
    Write("dst\\kept.txt", "target");
    Write("src\\kept.txt", "source");
    // The third move passes false to keep the existing target.
    ExpectCases({{R"(File.Move(D..'\\src\\one\\a.txt', D..'\\dst\\'))", "nil", 0},
                 {R"(File.Move(D..'\\src\\b.txt', D..'\\dst\\'))", "nil", 0},
                 {R"(File.Move(D..'\\src\\kept.txt', D..'\\dst\\', true, false))", "nil", 0}});
    EXPECT_EQ(Read("dst\\a.txt"), "a");
    EXPECT_FALSE(Exists("src\\one\\a.txt"));
    EXPECT_TRUE(Exists("src\\one"));  // the top source folder of that move stays
    EXPECT_FALSE(Exists("src\\b.txt"));
    // Mended: a move that kept an existing target deleted its source, and
    // with it the only copy of that content.
    EXPECT_EQ(Read("dst\\kept.txt"), "target");
    EXPECT_EQ(Read("src\\kept.txt"), "source");

    Write("tree\\sub\\c.txt", "c");
    MakeFolder("moved");
    // A wildcard move carries the subfolder across. The emptied sub is removed, but tree, the
    // folder named in the call, stays.
    ExpectCases({{R"(File.Move(D..'\\tree\\*.*', D..'\\moved\\'))", "nil", 0}});
    EXPECT_EQ(Read("moved\\sub\\c.txt"), "c");
    EXPECT_FALSE(Exists("tree\\sub"));
    EXPECT_TRUE(Exists("tree"));
}

TEST_F(FileOperationActions, DeleteOutcomes) {
    Write("d\\a.txt", "a");
    Write("d\\x.txt", "x");
    Write("d\\hidden.txt", "h");
    Write("d\\sub\\c.txt", "c");
    Write("d\\sub\\deeper\\e.txt", "e");
    ASSERT_TRUE(::SetFileAttributesA((folder / "d\\hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN));
    // After these cases, only hidden.txt and the sub tree remain in d. The default delete skips
    // hidden files and subfolders, and a relative path gives 1019.
    ExpectCases({
        {R"(File.Delete(D..'\\d\\a.txt'))", "nil", 0},
        {R"(File.Delete('a.txt'))", "nil", 1019},
        {R"(File.Delete(D..'\\d\\*.txt'))", "nil", 0},
    });
    EXPECT_FALSE(Exists("d\\a.txt"));
    EXPECT_TRUE(Exists("d\\hidden.txt"));  // hidden files only when asked
    EXPECT_TRUE(Exists("d\\sub\\c.txt"));  // no recursion by default
    // This call recurses and includes the hidden file. It reports three files, deepest first, then
    // two folders, five items in all, as the done/total values show.
    RunOk(R"(seen = {}
File.Delete(D..'\\d\\*.*', true, false, true, function(path, done, total)
  table.insert(seen, string.sub(path, string.len(D) + 2) .. ' ' .. done .. '/' .. total)
  return true
end)
e = Application.GetLastError()
order = table.concat(seen, ','))");
    EXPECT_EQ(Global("e"), "0");
    EXPECT_EQ(Global("order"),
              "d\\sub\\deeper\\e.txt 1/5,d\\sub\\c.txt 2/5,d\\hidden.txt 3/5,d\\sub 4/5,d\\sub\\deeper 5/5");
    EXPECT_FALSE(Exists("d\\sub"));
    EXPECT_TRUE(Exists("d"));
}

TEST_F(FileOperationActions, DeleteTreeRemovesTheFolderItself) {
    Write("t\\a.txt", "a");
    Write("t\\s\\b.txt", "b");
    ASSERT_TRUE(::SetFileAttributesA((folder / "t\\s\\b.txt").c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    Write("file.txt", "f");
    // A missing path and a path to a file both give 2202. A callback that is not a function gives
    // 1029. One that answers false gives 1027 and leaves the tree for the last call, which removes
    // it together with its read-only hidden file.
    ExpectCases({
        {R"(Folder.DeleteTree(D..'\\none'))", "nil", 2202},
        {R"(Folder.DeleteTree(D..'\\file.txt'))", "nil", 2202},
        {R"(Folder.DeleteTree(D..'\\t\\', 'x'))", "nil", 1029},
        {R"(Folder.DeleteTree(D..'\\t\\', function() return false end))", "nil", 1027},
        {R"(Folder.DeleteTree(D..'\\t\\'))", "nil", 0},
    });
    EXPECT_FALSE(Exists("t"));
}

// Links inside a tree are removed as links: what they point at survives a
// delete, and searches do not wander through them.
TEST_F(FileOperationActions, SearchesAndDeletesStayOutOfLinkedFolders) {
    Write("outside\\keep.txt", "keep");
    MakeFolder("outside\\inner");
    Write("tree\\own.txt", "own");
    const std::string link = folder / "tree\\link";
    // Making a folder link can fail without the right privilege. The test is skipped then, and
    // also when the link made is not a reparse point.
    if (!::CreateSymbolicLinkA(link.c_str(), (folder / "outside").c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY) ||
        !(::GetFileAttributesA(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT))
        GTEST_SKIP() << "this system makes no folder links";
    // The recursive searches list only own.txt and no inner folder, so they do not enter the link.
    // The delete removes the link, and keep.txt behind it survives.
    ExpectCases({
        {R"(table.concat(File.Find(D..'\\tree', '*.txt', true) or {}, ','))", (folder / "tree\\own.txt").c_str(), 0},
        {R"(string.find(table.concat(Folder.Find(D..'\\tree', '*', true) or {}, ','), 'inner', 1, true))", "nil", 0},
        {R"(Folder.DeleteTree(D..'\\tree'))", "nil", 0},
    });
    EXPECT_FALSE(Exists("tree"));
    EXPECT_EQ(Read("outside\\keep.txt"), "keep");
}

TEST_F(FileOperationActions, FindListsPathsInSearchOrder) {
    Write("f\\a.txt", "");
    Write("f\\b.dat", "");
    Write("f\\sub\\c.txt", "");
    Write("f\\sub\\inner\\d.txt", "");
    auto path = [&](const char* name) { return folder / name; };
    // A missing folder gives nil with 1002, and no match gives nil with code 0. Recursive results
    // list the deepest folder's files first. With the fourth argument true, the folder sub is
    // listed before b.dat even though it does not match *.dat.
    ExpectCases({
        {R"(File.Find(D..'\\missing', '*.txt'))", "nil", 1002},
        {R"(File.Find(D..'\\f', '*.none'))", "nil", 0},
        {R"(table.concat(File.Find(D..'\\f', '*.txt'), ','))", path("f\\a.txt").c_str(), 0},
        {R"(table.concat(File.Find(D..'\\f\\', '*.txt', true), ','))",
         (path("f\\sub\\inner\\d.txt") + "," + path("f\\sub\\c.txt") + "," + path("f\\a.txt")).c_str(), 0},
        {R"(table.concat(File.Find(D..'\\f', '*.dat', false, true), ','))",
         (path("f\\sub") + "," + path("f\\b.dat")).c_str(), 0},
        {R"(table.concat(Folder.Find(D..'\\f', 's*', true), ','))", path("f\\sub").c_str(), 0},
        {R"(table.getn(Folder.Find(D..'\\f', '*', true)))", "2", 0},
        {R"(Folder.Find(D..'\\f', 'none'))", "nil", 0},
    });
    RunOk(R"(folders, files = {}, {}
found = File.Find(D..'\\f', '*.txt', true, false,
  function(f) table.insert(folders, f) return true end,
  function(f) table.insert(files, f) return table.getn(files) < 2 end)
r = table.getn(found) .. ' ' .. table.getn(folders) .. ' ' .. table.getn(files)
e = Application.GetLastError())");
    // The folder callback ran for three folders. The file callback answered false at the second
    // file and ended the search, so two paths were found and the code is 0.
    EXPECT_EQ(Global("r"), "2 3 2");  // false from the file callback ends the search
    EXPECT_EQ(Global("e"), "0");
}

// Status dialog calls as a script sees them.
const char kRecordingStatusDialog[] = R"(calls = {}
StatusDlg = {
  SetTitle = function(t) table.insert(calls, 'title:' .. t) end,
  SetStatusText = function(t) table.insert(calls, 'status:' .. t) end,
  SetMessage = function(t) table.insert(calls, 'message:' .. t) end,
  SetMeterPos = function(p) table.insert(calls, 'meter:' .. p) error('ignored') end,
  IsCancelled = function() table.insert(calls, 'cancelled?') return cancelAfter ~= nil and table.getn(calls) > cancelAfter end,
}
)";

TEST_F(FileOperationActions, TheStatusDialogFollowsWhileShown) {
    Write("s\\a.txt", std::string(10000, 'a'));
    MakeFolder("t");
    MakeFolder("u");
    // The dialog's functions are called only while the session marks it as shown. The last run,
    // with the mark cleared, records none.
    session->statusDialogShown = true;
    RunOk(std::string(kRecordingStatusDialog) + R"(File.Copy(D..'\\s\\a.txt', D..'\\t\\', true, true)
e = Application.GetLastError()
log = table.concat(calls, '|'))");
    EXPECT_EQ(Global("e"), "0");
    const std::string to = "status:To: " + folder / "t\\a.txt";
    const std::string from = "message:From: " + folder / "s\\a.txt";
    // 8192 of 10000 bytes gives 81 percent. SetMeterPos raises an error each time, yet the copy
    // still ends with code 0.
    EXPECT_NE(Global("log").find("title:Copying|" + to + "|" + from + "|meter:81|cancelled?|title:Copying"),
              std::string::npos)
        << Global("log");
    EXPECT_NE(Global("log").find("meter:100|cancelled?"), std::string::npos);

    Write("s\\b.txt", std::string(20000, 'b'));
    // With cancelAfter 1, IsCancelled answers true once more than one call is recorded, which is
    // already so at its first call, so the copy stops with 1027. cancelAfter is still set for the
    // delete, which is also cancelled after setting its title and a message that names a file in
    // s.
    RunOk(std::string(kRecordingStatusDialog) + R"(cancelAfter = 1
File.Copy(D..'\\s\\b.txt', D..'\\t\\')
e = Application.GetLastError()
n = table.getn(calls)
File.Delete(D..'\\s\\*.txt')
d = Application.GetLastError() .. ' ' .. calls[n + 1]
m = calls[n + 2])");
    EXPECT_EQ(Global("e"), "1027");
    EXPECT_FALSE(Exists("t\\b.txt"));
    EXPECT_EQ(Global("d"), "1027 title:Deleting");
    // rfind at position 0 tests whether m starts with the prefix.
    EXPECT_EQ(Global("m").rfind("message:" + folder / "s\\", 0), 0u) << Global("m");

    session->statusDialogShown = false;
    RunOk(std::string(kRecordingStatusDialog) + R"(File.Copy(D..'\\s\\*.txt', D..'\\u\\')
n = table.getn(calls))");
    EXPECT_EQ(Global("n"), "0");
}

TEST_F(FileOperationActions, InstallFollowsTheOverwriteModeByDate) {
    Write("new\\lib.dat", "newer");
    Write("new\\old.dat", "older");
    // old.dat is made two hours older than lib.dat.
    SetAge("new\\old.dat", 7200);
    // Modes 0, 1 and 3 refuse the older source. Mode 6 installs it only when its second callback
    // answers true for the target, and mode 2 installs it regardless of dates.
    const struct {
        const char* call;
        const char* result;
        const char* content;
    } cases[] = {
        {"File.Install(D..'\\\\new\\\\lib.dat', D..'\\\\i\\\\lib.dat')", "true", "newer"},          // no target yet
        {"File.Install(D..'\\\\new\\\\old.dat', D..'\\\\i\\\\lib.dat')", "false", "newer"},         // mode 0: target newer
        {"File.Install(D..'\\\\new\\\\old.dat', D..'\\\\i\\\\lib.dat', 1)", "false", "newer"},
        {"File.Install(D..'\\\\new\\\\old.dat', D..'\\\\i\\\\lib.dat', 3)", "false", "newer"},
        {"File.Install(D..'\\\\new\\\\old.dat', D..'\\\\i\\\\lib.dat', 6, false, false,"
         " function() return true end, function(s, d) return false end)", "false", "newer"},
        {"File.Install(D..'\\\\new\\\\old.dat', D..'\\\\i\\\\lib.dat', 6)", "false", "newer"},  // as mode 0
        {"File.Install(D..'\\\\new\\\\old.dat', D..'\\\\i\\\\lib.dat', 6, false, false,"
         " function() return true end, function(s, d) return string.find(d, 'lib.dat', 1, true) ~= nil end)",
         "true", "older"},
        {"File.Install(D..'\\\\new\\\\lib.dat', D..'\\\\i\\\\lib.dat', 1)", "true", "newer"},
        {"File.Install(D..'\\\\new\\\\old.dat', D..'\\\\i\\\\lib.dat', 2)", "true", "older"},
    };
    // The cases run in order against one target, and its content afterwards shows whether each
    // install happened.
    for (const auto& c : cases) {
        Expect(c.call, c.result, 0);
        EXPECT_EQ(Read("i\\lib.dat"), c.content) << c.call;
    }
    // A missing source gives false with 1000 and a relative source gives 1019. A number in the
    // callback place gives 1029, and an error raised in the second callback gives 1028.
    ExpectCases({
        {R"(File.Install(D..'\\new\\none.dat', D..'\\i\\lib.dat'))", "false", 1000},
        {R"(File.Install('lib.dat', D..'\\i\\lib.dat'))", "false", 1019},
        {R"(File.Install(D..'\\new\\lib.dat', D..'\\i\\lib.dat', 2, false, false, 7))", "false", 1029},
        {R"(File.Install(D..'\\new\\lib.dat', D..'\\i\\lib.dat', 6, false, false, function() return true end,
                         function() error('x') end))",
         "false", 1028},
    });
}

TEST_F(FileOperationActions, InstallComparesVersionResourcesBeforeDates) {
    // Two system libraries whose versions differ serve as old and new builds.
    const std::string system = SystemFolderPath();
    // Libraries without a product version are dropped. older and newer take the first pair whose
    // versions compare lower, then higher.
    const char* candidates[] = {"kernel32.dll", "comctl32.dll", "msvcrt.dll", "user32.dll", "riched20.dll",
                                "oleaut32.dll", "shell32.dll", "wininet.dll", "msi.dll", "gdiplus.dll"};
    std::vector<std::pair<std::string, std::string>> versions;  // path, product version
    for (const char* name : candidates) {
        const std::string path = system + "\\" + name;
        const std::string product = ReadInstallVersions(path).product;
        if (!product.empty()) versions.emplace_back(path, product);
    }
    std::string older, newer;
    for (const auto& a : versions)
        for (const auto& b : versions)
            if (older.empty() && CompareFileVersions(a.second, b.second) < 0) {
                older = a.first;
                newer = b.first;
            }
    if (older.empty()) GTEST_SKIP() << "no two system libraries with different versions";
    for (const char* name : {"old", "new", "app"}) ASSERT_TRUE(CreateFolderPath(folder / name));
    ASSERT_TRUE(::CopyFileA(older.c_str(), (folder / "old\\x.dll").c_str(), FALSE));
    ASSERT_TRUE(::CopyFileA(newer.c_str(), (folder / "new\\x.dll").c_str(), FALSE));
    ASSERT_TRUE(::CopyFileA(newer.c_str(), (folder / "app\\x.dll").c_str(), FALSE));
    // The older build is the newer file on disk: the versions must win. Equal
    // versions leave the decision to the dates.
    SetAge("old\\x.dll", 0);
    SetAge("new\\x.dll", 60);
    SetAge("app\\x.dll", 7200);
    // old against app: the older version wins over old's later date, so the result is TargetNewer.
    // new and app are copies of one file with equal versions, and new is 60 seconds old against
    // 7200, so the result is SourceNewer.
    EXPECT_EQ(CompareForInstall(folder / "old\\x.dll", folder / "app\\x.dll"), VersionOrder::TargetNewer);
    EXPECT_EQ(CompareForInstall(folder / "new\\x.dll", folder / "app\\x.dll"), VersionOrder::SourceNewer);
    // Order matters: the mode 2 case puts the older build into app, so the last case installs new
    // over it.
    ExpectCases({
        {R"(File.Install(D..'\\old\\x.dll', D..'\\app\\x.dll', 1))", "false", 0},
        {R"(File.Install(D..'\\old\\x.dll', D..'\\app\\x.dll', 0))", "false", 0},
        {R"(File.Install(D..'\\old\\x.dll', D..'\\app\\x.dll', 2))", "true", 0},
        {R"(File.Install(D..'\\new\\x.dll', D..'\\app\\x.dll', 1))", "true", 0},
    });
}

TEST_F(FileOperationActions, InstallKeepsNumberedBackups) {
    Write("src\\foo.dll", "v2");
    Write("app\\foo.dll", "v1");
    Write("app\\foo.dll.bak", "ancient");
    ExpectCases({{R"(File.Install(D..'\\src\\foo.dll', D..'\\app\\foo.dll', 2, true))", "true", 0}});
    EXPECT_EQ(Read("app\\foo.dll"), "v2");
    // An existing .bak is left alone, and the replaced file goes to the next number: .bak1 here,
    // then .bak2 after the next install.
    EXPECT_EQ(Read("app\\foo.dll.bak"), "ancient");
    EXPECT_EQ(Read("app\\foo.dll.bak1"), "v1");
    Write("src\\foo.dll", "v3");
    ExpectCases({{R"(File.Install(D..'\\src\\foo.dll', D..'\\app\\foo.dll', 2, true))", "true", 0}});
    EXPECT_EQ(Read("app\\foo.dll.bak2"), "v2");
    ExpectCases({{R"(File.Install(D..'\\src\\foo.dll', D..'\\app\\new\\foo.dll', 2, true))", "true", 0}});
    EXPECT_FALSE(Exists("app\\new\\foo.dll.bak"));  // nothing to keep
}

TEST_F(FileOperationActions, InstallCountsSharedLibraryReferences) {
    unique_hkey key;
    DWORD disposition = 0;
    // The shared-library key is created if absent. disposition records whether this test made it,
    // so the key is deleted afterwards only in that case.
    ASSERT_EQ(::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kSharedDllsKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                                key.put(), &disposition),
              ERROR_SUCCESS);
    const std::string target = folder / "app\\shared.dll";
    Write("src\\shared.dll", "lib");
    // The first two installs, with the fifth argument true, raise the count to 2. The third, in
    // mode 3, returns false and does not add to it.
    ExpectCases({{R"(File.Install(D..'\\src\\shared.dll', D..'\\app\\shared.dll', 2, false, true))", "true", 0},
                 {R"(File.Install(D..'\\src\\shared.dll', D..'\\app\\shared.dll', 2, false, true))", "true", 0},
                 {R"(File.Install(D..'\\src\\shared.dll', D..'\\app\\shared.dll', 3, false, true))", "false", 0}});
    DWORD count = 0, size = sizeof count, type = 0;
    // The value is read before the cleanup and checked after it, so a failing assertion still
    // leaves the registry as it was.
    const LONG read =
        ::RegQueryValueExA(key.get(), target.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&count), &size);
    ::RegDeleteValueA(key.get(), target.c_str());
    if (disposition == REG_CREATED_NEW_KEY) ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, kSharedDllsKey);
    ASSERT_EQ(read, ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(count, 2u);
}

// Mended: the protection check copied the path into a fixed buffer unchecked.
TEST(FileProtection, PathsBeyondTheCheckBufferAreNeverReplaced) {
    // 3 + 300 + 4 = 307 characters is beyond MAX_PATH of 260 and gives Unknown. 3 + 250 + 4 = 257
    // fits and gives NotProtected.
    EXPECT_EQ(SystemFileProtection("C:\\" + std::string(300, 'x') + ".dll"), FileProtection::Unknown);
    EXPECT_EQ(SystemFileProtection("C:\\" + std::string(250, 'x') + ".dll"), FileProtection::NotProtected);
}

}  // namespace
}  // namespace nb
