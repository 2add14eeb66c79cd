// The Shell actions: shortcut files in the scratch folder read back through the
// shell's own link object, programs of the Wine prefix run through the shell,
// and the special folders of the prefix.
#include <windows.h>
#include <commctrl.h>
#include <ddeml.h>
#include <objidl.h>
#include <shlobj.h>

#include <string>

#include "action_fixture.h"
#include "sys/file_system.h"
#include "sys/handle.h"
#include "sys/registry_engine.h"

namespace nb::test {
namespace {

// What a shortcut file holds, as the shell reads it.
struct LinkContents {
    std::string target, arguments, workingFolder, description, iconFile;
    // -1 in these two fields tells a check that the link never filled them.
    int iconIndex = -1;
    int showCommand = -1;
    WORD hotKey = 0;
};

// Loads a shortcut through the shell's link object and copies its properties. It returns false,
// leaving contents untouched, when creating the object, the interface query or the load fails.
bool ReadLink(const std::string& file, LinkContents& contents) {
    // CoUninitialize runs only if this call succeeded, so a thread already initialised in another
    // apartment mode is left as it was.
    const bool initialised = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    bool read = false;
    {
        unique_com<IShellLinkA> link;
        unique_com<IPersistFile> persist;
        // IPersistFile::Load takes a wide path; each char is widened as it is.
        const std::wstring wide(file.begin(), file.end());
        if (SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                         reinterpret_cast<void**>(link.put()))) &&
            SUCCEEDED(link.get()->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(persist.put()))) &&
            SUCCEEDED(persist.get()->Load(wide.c_str(), STGM_READ))) {
            // One zeroed buffer is reused; each getter overwrites it before its value is copied
            // out.
            char text[1024] = {};
            // SLGP_RAWPATH returns the stored target without expanding environment strings.
            link.get()->GetPath(text, sizeof(text), nullptr, SLGP_RAWPATH);
            contents.target = text;
            link.get()->GetArguments(text, sizeof(text));
            contents.arguments = text;
            link.get()->GetWorkingDirectory(text, sizeof(text));
            contents.workingFolder = text;
            link.get()->GetDescription(text, sizeof(text));
            contents.description = text;
            link.get()->GetIconLocation(text, sizeof(text), &contents.iconIndex);
            contents.iconFile = text;
            link.get()->GetShowCmd(&contents.showCommand);
            link.get()->GetHotkey(&contents.hotKey);
            read = true;
        }
    }
    if (initialised) ::CoUninitialize();
    return read;
}

class ShellActions : public ActionFixture {
protected:
    ShellActions() {
        // tool.exe only has to exist as a shortcut target; no test runs it.
        WriteWholeFile(folder / "tool.exe", "not really a program");
        ::CreateDirectoryA((folder / "work").c_str(), nullptr);
        prelude = "target = " + LuaPath("tool.exe") + "\r\nwork = " + LuaPath("work") +
                  "\r\nlinks = " + LuaPath("links") + "\r\nunderFile = " + LuaPath("plain.txt\\sub") + "\r\n";
        // The test service doubles as a tiny program that ends with a chosen code.
        std::string tiny;
        // Each forward slash becomes an escaped backslash pair, so the Lua string reads as a
        // Windows path.
        for (char c : std::string(NB_TEST_SERVICE_EXE)) tiny += c == '/' ? std::string("\\\\") : std::string(1, c);
        prelude += "tiny = \"" + tiny + "\"\r\n";
    }
};

TEST_F(ShellActions, FolderConstantsAreGlobals) {
    const struct {
        const char* name;
        const char* value;
    } constants[] = {
        {"SHF_APPLICATIONDATA", "26"},   {"SHF_APPLICATIONDATA_COMMON", "35"},   {"SHF_DESKTOP", "16"},
        {"SHF_DESKTOP_COMMON", "25"},    {"SHF_FONTS", "20"},                    {"SHF_MYDOCUMENTS", "5"},
        {"SHF_STARTMENU", "11"},         {"SHF_STARTMENU_COMMON", "22"},         {"SHF_STARTMENUPROGRAMS", "2"},
        {"SHF_STARTMENUPROGRAMS_COMMON", "23"}, {"SHF_STARTUP", "7"},            {"SHF_STARTUP_COMMON", "24"},
        {"SHF_COMMON_DOCUMENTS", "46"},  {"SHF_MYMUSIC", "13"},                  {"SHF_MYMUSIC_COMMON", "53"},
        {"SHF_MYPICTURES", "39"},        {"SHF_MYPICTURES_COMMON", "54"},        {"SHF_MYVIDEOS", "14"},
        {"SHF_MYVIDEOS_COMMON", "55"},   {"SHF_PROGRAMFILES", "38"},             {"SHF_COMMONFILES", "43"},
    };
    // Each constant must be a Lua global with the shell's CSIDL number for that folder.
    for (const auto& c : constants) EXPECT_EQ(Global(c.name), c.value) << c.name;
}

TEST_F(ShellActions, GetFolder) {
    // 0 and 99 are not among the constants, and both give an empty string with 2304.
    ExpectCases({
        {"Shell.GetFolder(99)", "", 2304},
        {"Shell.GetFolder(0)", "", 2304},
        {"string.len(Shell.GetFolder(SHF_DESKTOP)) > 3", "true", 0},
        {"string.len(Shell.GetFolder(SHF_PROGRAMFILES)) > 3", "true", 0},
        {"string.len(Shell.GetFolder(SHF_APPLICATIONDATA_COMMON)) > 3", "true", 0},
    });
    // The common files folder must exist on disk, not just be a long enough string.
    ASSERT_EQ(Run("r = Shell.GetFolder(SHF_COMMONFILES)"), 0);
    EXPECT_TRUE(FolderExists(Global("r"))) << Global("r");
}

TEST_F(ShellActions, CreateShortcutWritesEveryProperty) {
    // The deep subfolder does not exist yet, so the action has to create it. An icon file of ""
    // with index 2, show command 3 (SW_SHOWMAXIMIZED) and a hot key table are all passed.
    ExpectCases({
        {"Shell.CreateShortcut(links .. \"\\\\deep\", \"Tool\", target, \"/quiet /x\", work, \"\", 2, 3, "
         "{ctrl = true, alt = true, keycode = 65}, \"Runs the tool\")",
         "nil", 0},
    });
    LinkContents link;
    ASSERT_TRUE(ReadLink(folder / "links\\deep\\Tool.lnk", link));
    EXPECT_EQ(ToUpper(link.target), ToUpper(folder / "tool.exe"));
    EXPECT_EQ(link.arguments, "/quiet /x");
    EXPECT_EQ(ToUpper(link.workingFolder), ToUpper(folder / "work"));
    EXPECT_EQ(link.description, "Runs the tool");
    EXPECT_EQ(ToUpper(link.iconFile), ToUpper(folder / "tool.exe"));  // the target when no icon file is given
    EXPECT_EQ(link.iconIndex, 2);
    // Wine's link object reads every show command back as SW_SHOWNORMAL.
    EXPECT_TRUE(link.showCommand == SW_SHOWMAXIMIZED || link.showCommand == SW_SHOWNORMAL) << link.showCommand;
    // The modifiers sit in the high byte and the key in the low one: (0x02|0x04)<<8 | 65 = 1601.
    EXPECT_EQ(link.hotKey, (HOTKEYF_CONTROL | HOTKEYF_ALT) << 8 | 65);
}

TEST_F(ShellActions, CreateShortcutReplacesAndFails) {
    WriteWholeFile(folder / "plain.txt", "a file where a folder should be");
    // The second create replaces the first, so arguments read back empty. The name cases give
    // links + '\' + name + '.lnk' a total of 249 characters, which succeeds, and 250, which fails
    // with 2302. A folder under a plain file fails with 2300.
    ExpectCases({
        {"Shell.CreateShortcut(links, \"Tool\", target, \"first\")", "nil", 0},
        {"Shell.CreateShortcut(links, \"Tool\", target)", "nil", 0},
        {"Shell.CreateShortcut(links, string.rep(\"n\", 249 - string.len(links) - 5), target)", "nil", 0},
        {"Shell.CreateShortcut(links, string.rep(\"n\", 250 - string.len(links) - 5), target)", "nil", 2302},
        {"Shell.CreateShortcut(underFile, \"Tool\", target)", "nil", 2300},
    });
    LinkContents link;
    ASSERT_TRUE(ReadLink(folder / "links\\Tool.lnk", link));
    EXPECT_EQ(link.arguments, "");
    EXPECT_EQ(link.hotKey, 0);
    EXPECT_EQ(link.showCommand, SW_SHOWNORMAL);
}

TEST_F(ShellActions, DeleteShortcut) {
    ::CreateDirectoryA((folder / "links").c_str(), nullptr);
    // The .url file shows that DeleteShortcut removes internet shortcuts by name too.
    WriteWholeFile(folder / "links\\Site.url", "[InternetShortcut]\r\nURL=http://127.0.0.1/\r\n");
    WriteWholeFile(folder / "links\\Held.lnk", "held open");
    // Held open without sharing, so deleting Held fails with 2303, while deleting an absent Tool a
    // second time succeeds.
    unique_hfile held(::CreateFileA((folder / "links\\Held.lnk").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    ExpectCases({
        {"Shell.CreateShortcut(links, \"Tool\", target)", "nil", 0},
        {"Shell.DeleteShortcut(links, \"Tool\")", "nil", 0},
        {"Shell.DeleteShortcut(links, \"Tool\")", "nil", 0},
        {"Shell.DeleteShortcut(links, \"Site\")", "nil", 0},
        {"Shell.DeleteShortcut(links, \"Held\")", "nil", 2303},
    });
    EXPECT_FALSE(PathExists(folder / "links\\Tool.lnk"));
    EXPECT_FALSE(PathExists(folder / "links\\Site.url"));
}

TEST_F(ShellActions, Execute) {
    // With the wait flag true the call returns the program's exit code; without it, it returns 0
    // at once. An empty verb and an empty folder also work.
    ExpectCases({
        {"Shell.Execute(tiny, \"open\", \"/exit 3\", work, 0, true)", "3", 0},
        {"Shell.Execute(tiny, \"\", \"/exit 7\", \"\", 0, true)", "7", 0},
        {"Shell.Execute(tiny, \"open\", \"/exit 3\", work, 0)", "0", 0},
    });
}

// A document type whose "open" goes by DDE to a server of this test, so the
// shell starts no process. Its registry keys live only while the test runs.
class DdeDocumentType {
public:
    // Maps a per-process extension to a document type whose open verb goes by DDE. It then starts
    // a DDE server under the application name that the verb names, and registered() says whether
    // that worked.
    DdeDocumentType() : id_(std::to_string(::GetCurrentProcessId())) {
        const int classesRoot = 0;
        const std::string type = "NbTestDdeFile" + id_;
        const std::string open = type + "\\shell\\open";
        RegistrySetValue(classesRoot, extension(), "", type, REG_SZ);
        // Never started: the server below answers first.
        RegistrySetValue(classesRoot, open + "\\command", "", "C:\\nb-no-such-viewer.exe \"%1\"", REG_SZ);
        RegistrySetValue(classesRoot, open + "\\ddeexec", "", "[open(\"%1\")]", REG_SZ);
        RegistrySetValue(classesRoot, open + "\\ddeexec\\application", "", application(), REG_SZ);
        RegistrySetValue(classesRoot, open + "\\ddeexec\\topic", "", "System", REG_SZ);
        // Skipping notifications leaves the callback with the connect and execute transactions it
        // handles.
        if (::DdeInitializeA(&instance_, &DdeDocumentType::Callback, APPCLASS_STANDARD | CBF_SKIP_ALLNOTIFICATIONS, 0) ==
            DMLERR_NO_ERROR) {
            name_ = ::DdeCreateStringHandleA(instance_, application().c_str(), CP_WINANSI);
            registered_ = ::DdeNameService(instance_, name_, nullptr, DNS_REGISTER) != nullptr;
        }
    }
    // Undoes only what the constructor managed to do, in reverse order; the registry keys are
    // deleted whatever happened.
    ~DdeDocumentType() {
        if (registered_) ::DdeNameService(instance_, name_, nullptr, DNS_UNREGISTER);
        if (name_) ::DdeFreeStringHandle(instance_, name_);
        if (instance_) ::DdeUninitialize(instance_);
        RegistryDeleteKey(0, extension());
        RegistryDeleteKey(0, "NbTestDdeFile" + id_);
    }
    DdeDocumentType(const DdeDocumentType&) = delete;
    DdeDocumentType& operator=(const DdeDocumentType&) = delete;

    std::string extension() const { return ".nbdde" + id_; }
    bool registered() const { return registered_; }
    // A function-local static, because the static callback has no instance to write to; it holds
    // the last command received.
    static std::string& executed() {
        static std::string command;
        return command;
    }

private:
    std::string application() const { return "NbTestDde" + id_; }

    // Accepts any connection and acknowledges an execute after recording its command text; every
    // other transaction gets null.
    static HDDEDATA CALLBACK Callback(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA data, ULONG_PTR, ULONG_PTR) {
        if (type == XTYP_CONNECT) return reinterpret_cast<HDDEDATA>(TRUE);
        if (type != XTYP_EXECUTE) return nullptr;
        DWORD size = 0;
        const BYTE* bytes = ::DdeAccessData(data, &size);
        executed().assign(bytes ? reinterpret_cast<const char*>(bytes) : "");
        ::DdeUnaccessData(data);
        return reinterpret_cast<HDDEDATA>(DDE_FACK);
    }

    std::string id_;
    DWORD instance_ = 0;
    HSZ name_ = nullptr;
    bool registered_ = false;
};

// The open goes to this test's DDE server, so no process exists to wait on, and Execute with wait
// true must still return 0 rather than block.
TEST_F(ShellActions, ExecuteWithoutAProcessDoesNotWait) {
    DdeDocumentType documents;
    ASSERT_TRUE(documents.registered());
    WriteWholeFile(folder / ("letter" + documents.extension()), "a document");
    Expect("Shell.Execute(" + LuaPath("letter" + documents.extension()) + ", \"open\", \"\", \"\", 1, true)", "0", 0);
    EXPECT_NE(DdeDocumentType::executed().find("[open("), std::string::npos) << DdeDocumentType::executed();
}

TEST_F(ShellActions, ArgumentErrors) {
    // Too few arguments or a non-boolean wait flag stop the script, and the message is logged
    // followed by (-1).
    EXPECT_EQ(Run("Shell.CreateShortcut(links, \"Tool\")"), 1);
    EXPECT_TRUE(LogHas("3 arguments required. (-1)")) << LogText();
    EXPECT_EQ(Run("Shell.Execute(tiny, \"open\", \"\", \"\", 0, 1)"), 1);
    EXPECT_TRUE(LogHas("Argument 6 must be of type boolean. (-1)")) << LogText();
}

// Mended: a nil passed for an optional text was read as left out. A nil the
// script passes is a value like any other and fails the type check, so the
// action does nothing; only the hot key, the description and the wait flag
// take nil for "left out".
TEST_F(ShellActions, AnExplicitNilTextIsAWrongType) {
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"Shell.CreateShortcut, links, \"Tool\", target, nil", "Argument 4 must be of type string."},
        {"Shell.CreateShortcut, links, \"Tool\", target, \"\", nil", "Argument 5 must be of type string."},
        {"Shell.CreateShortcut, links, \"Tool\", target, \"\", work, nil", "Argument 6 must be of type string."},
        {"Shell.Execute, tiny, nil", "Argument 2 must be of type string."},
        {"Shell.Execute, tiny, \"open\", nil", "Argument 3 must be of type string."},
        {"Shell.Execute, tiny, \"open\", \"/exit 3\", nil", "Argument 4 must be of type string."},
    };
    for (const auto& c : cases) {
        // pcall catches each type error, so Run succeeds and the message lands in the global.
        ASSERT_EQ(Run(std::string("ok, message = pcall(") + c.arguments + ")"), 0) << c.arguments;
        EXPECT_NE(Global("message").find(c.message), std::string::npos) << c.arguments << ": " << Global("message");
    }
    // None of the refused calls created the links folder.
    EXPECT_FALSE(PathExists(folder / "links"));
    // Trailing nils for the hot key, description and wait flag are accepted; without waiting,
    // Execute returns 0.
    ExpectCases({
        {"Shell.CreateShortcut(links, \"Tool\", target, \"\", work, \"\", 0, 1, nil, nil)", "nil", 0},
        {"Shell.Execute(tiny, \"open\", \"/exit 3\", work, 0, nil)", "0", 0},
    });
    EXPECT_TRUE(PathExists(folder / "links\\Tool.lnk"));
}

}  // namespace
}  // namespace nb::test
