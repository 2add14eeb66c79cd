// One whole session of the real engine whose Client Script works through the
// action library: strings, numbers, tables, the registry, INI and text files,
// ciphers, XML, session variables, saved values and the update log.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/text/strings.h"
#include "engine_run.h"
#include "sys/registry_engine.h"

namespace nb {
namespace {

// The script passes this same root value to its Registry calls, so the cleanup below reaches the
// keys the script made.
const int kActionsCurrentUser = 2;  // the registry actions' numbering

// Each check notes "name=value #lastError"; the notes end up in a text file
// written by the script itself, and a summary goes to the update log.
const char kClientScript[] = R"lua(
local suffix = _CommandLineArgs[2]
local folder = SessionVar.Expand('%SourceFolder%')
local out = {}
local function note(name, value)
  local e = Application.GetLastError()
  Table.Insert(out, Table.Count(out) + 1, name .. '=' .. tostring(value) .. ' #' .. e)
end

note('String', String.Upper(String.Left('novabridge', 4)) .. String.Replace('a-b-c', '-', '+'))
note('Versions', String.CompareFileVersions('1.10.0.0', '1.9.0.0'))
note('Math', Math.Round(Math.Sqrt(2), 3) + Math.Max(3, 7))
local fruit = {'pear', 'apple', 'fig'}
Table.Sort(fruit)
note('Table', Table.Concat(fruit, ','))

local key = 'Software\\NovabridgeE2E_' .. suffix
Registry.SetValue(2, key, 'Word', 'bridge', 1)
note('Registry', Registry.GetValue(2, key, 'Word'))
Registry.DeleteKey(2, key)
note('RegistryGone', Registry.DoesKeyExist(2, key))

local ini = folder .. '\\e2e.ini'
INIFile.SetValue(ini, 'Section', 'Key', 'ini value')
note('INIFile', INIFile.GetValue(ini, 'Section', 'Key'))

local text = folder .. '\\e2e.txt'
TextFile.WriteFromString(text, 'line one\r\nline two', false)
local lines = TextFile.ReadToTable(text)
note('TextFile', Table.Count(lines) .. ':' .. lines[2])

note('Crypto', Crypto.BlowfishDecryptString(Crypto.BlowfishEncryptString('secret text', 'key'), 'key'))

XML.SetXML('<root><item id="1">one</item><item id="2">two</item></root>')
XML.SetValue('root/item:2', 'TWO')
note('XML', XML.GetValue('root/item:2') .. '/' .. XML.GetAttribute('root/item:2', 'id') .. '/' .. XML.Count('root', 'item'))

SessionVar.Set('%Colour%', 'blue')
SessionVar.Set('%Phrase%', 'the sky is %Colour%')
note('SessionVar', SessionVar.Expand('%Phrase%!'))

Application.SaveValue('NovabridgeE2E_' .. suffix, 'Answer', '42')
note('SavedValue', Application.LoadValue('NovabridgeE2E_' .. suffix, 'Answer'))
note('NeverSaved', Application.LoadValue('NovabridgeE2E_' .. suffix, 'Question'))

Novabridge.WriteToLogFile('E2E checks: ' .. Table.Count(out) .. '\r\n')
TextFile.WriteFromString(folder .. '\\e2e-results.txt', Table.Concat(out, '\r\n'), false)
)lua";

TEST(ActionLibrarySession, AClientScriptWorksThroughTheActionNamespaces) {
    test::TestFolder folder;
    // The process id reaches the script as a command-line argument and makes the registry key and
    // saved-value section names distinct for each test process.
    const std::string suffix = std::to_string(::GetCurrentProcessId());
    // The project runs the script as its client script and sends the update log to e2e.log in the
    // source folder; the test stops if the data file cannot be written.
    ASSERT_TRUE(test::WriteEngineDataFile(folder, test::ProjectRunning(kClientScript, "%SourceFolder%\\e2e.log")));

    // The script reads the suffix as _CommandLineArgs[2], after "/NOFOCUS".
    const WatchResult result = test::RunEngineIn(folder, "/NOFOCUS " + suffix);
    // Cleanup runs before the assertions so that a failed run still removes the key holding the
    // saved values and the registry test key.
    RegistryDeleteKey(kActionsCurrentUser, "Software\\Velmorasoft\\ACData\\NovabridgeE2E_" + suffix);
    RegistryDeleteKey(kActionsCurrentUser, "Software\\NovabridgeE2E_" + suffix);
    ASSERT_FALSE(result.timedOut);
    // No dialog may appear; if one does, its text is shown.
    EXPECT_TRUE(result.dialogs.empty()) << result.dialogs[0].text;
    EXPECT_EQ(result.exitCode, 0u);

    // Each line ends with the last error after its check: 0 everywhere except a value that was
    // never saved, which gives 2801 and empty text. Versions is 1 because part 10 beats 9. Math is
    // round(sqrt 2, 3) = 1.414 plus max(3, 7) = 7, giving 8.414. XML reads the second item's new
    // text, its id and the two items. RegistryGone is false after the delete.
    EXPECT_EQ(test::ReadWholeFile(folder / "e2e-results.txt"),
              "String=NOVAa+b+c #0\r\n"
              "Versions=1 #0\r\n"
              "Math=8.414 #0\r\n"
              "Table=apple,fig,pear #0\r\n"
              "Registry=bridge #0\r\n"
              "RegistryGone=false #0\r\n"
              "INIFile=ini value #0\r\n"
              "TextFile=2:line two #0\r\n"
              "Crypto=secret text #0\r\n"
              "XML=TWO/2/2 #0\r\n"
              "SessionVar=the sky is blue! #0\r\n"
              "SavedValue=42 #0\r\n"
              "NeverSaved= #2801");
    // INIFile.SetValue writes the section header and the key with CRLF line ends and nothing else.
    EXPECT_EQ(test::ReadWholeFile(folder / "e2e.ini"), "[Section]\r\nKey=ini value\r\n");
    const std::string log = test::ReadWholeFile(folder / "e2e.log");
    // The 13 checks match the lines expected above, and the engine logs the client script run as a
    // success before exiting with 0.
    EXPECT_NE(log.find("E2E checks: 13\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Success\tRun client data event: Client Script"), std::string::npos) << log;
    EXPECT_NE(log.find("Notice\tExit update process (Return code: 0)"), std::string::npos) << log;
}

}  // namespace
}  // namespace nb
