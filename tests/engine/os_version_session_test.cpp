// The operating system as the real engine names it, on systems that
// GetVersionEx hides from a program whose manifest declares nothing newer
// than Windows 8. The expectation is the version the test chose for the
// program: Wine reports the version named under
// HKCU\Software\Wine\AppDefaults\<program>.exe, so each case runs a copy of
// the engine under a name of its own and leaves every other program alone.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine_run.h"
#include "sys/handle.h"

namespace nb {
namespace {

// The Windows version Wine reports to one program while this object lives.
class WineVersionFor {
public:
    WineVersionFor(const std::string& program, const char* version) : key_("Software\\Wine\\AppDefaults\\" + program) {
        unique_hkey key;
        set_ = ::RegCreateKeyExA(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(),
                                 nullptr) == ERROR_SUCCESS &&
               ::RegSetValueExA(key.get(), "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                                static_cast<DWORD>(std::strlen(version) + 1)) == ERROR_SUCCESS;
    }
    ~WineVersionFor() { ::RegDeleteTreeA(HKEY_CURRENT_USER, key_.c_str()); }
    WineVersionFor(const WineVersionFor&) = delete;
    WineVersionFor& operator=(const WineVersionFor&) = delete;

    bool set() const { return set_; }

private:
    std::string key_;
    bool set_ = false;
};

BOOL CALLBACK CollectLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR list) {
    reinterpret_cast<std::vector<WORD>*>(list)->push_back(language);
    return TRUE;
}

// Removes the program's manifest, the way a build without one would be.
bool RemoveManifest(const std::string& program) {
    std::vector<WORD> languages;
    {
        unique_hmodule image(::LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
        if (!image) return false;
        ::EnumResourceLanguagesA(image.get(), MAKEINTRESOURCEA(24), MAKEINTRESOURCEA(1), CollectLanguage,
                                 reinterpret_cast<LONG_PTR>(&languages));
    }
    if (languages.empty()) return false;
    HANDLE update = ::BeginUpdateResourceA(program.c_str(), FALSE);
    if (!update) return false;
    bool removed = true;
    for (WORD language : languages)
        removed = ::UpdateResourceA(update, MAKEINTRESOURCEA(24), MAKEINTRESOURCEA(1), language, nullptr, 0) && removed;
    return ::EndUpdateResourceA(update, !removed) && removed;
}

// Mended: the engine asked GetVersionEx and, lacking the newer systems in its
// manifest, named Windows 8.1 and 10 (and 11) "Windows 8", version 6.2 build
// 9200. It declares the systems up to 10 and 11 now and reads the kernel's
// own version, so even a copy without a manifest names the system truly.
TEST(OsVersionSession, TheEngineNamesTheSystemItRunsOn) {
    const struct {
        const char* program;
        bool keepManifest;
        const char* wineVersion;
        const char* expected;  // name | major.minor
    } cases[] = {
        {"nbosversion10.exe", true, "win10", "Windows 10|10.0"},
        {"nbosversionbare10.exe", false, "win10", "Windows 10|10.0"},
        {"nbosversionbare81.exe", false, "win81", "Windows 8.1|6.3"},
    };
    for (const auto& c : cases) {
        test::TestFolder folder;
        const std::string program = folder / c.program;
        ASSERT_TRUE(::CopyFileA(NB_ENGINE_EXE, program.c_str(), FALSE)) << c.program;
        if (!c.keepManifest) {
            ASSERT_TRUE(RemoveManifest(program)) << c.program;
        }
        const std::string base = std::string(c.program).substr(0, std::strlen(c.program) - 4);
        const std::string answer = folder / "os.txt";
        const std::string script = "local v = System.GetOSVersionInfo()\r\n"
                                   "local f = io.open([[" + answer + "]], 'wb')\r\n"
                                   "f:write(System.GetOSName() .. '|' .. v.MajorVersion .. '.' .. v.MinorVersion .. "
                                   "'|' .. v.BuildNumber)\r\n"
                                   "f:close()\r\n";
        DataFileWriter writer;
        const ProjectData project = test::ProjectRunning(script, "%SourceFolder%\\session.log");
        ASSERT_TRUE(writer.Add("_VQProj.dat", WriteProjectFile(project), EEntryCompression::kDeflated));
        ASSERT_TRUE(writer.Add("_VQProjDT.dat", WriteProjectDTFile(0), EEntryCompression::kStored));
        ASSERT_TRUE(writer.FinishToFile(folder / (base + ".dat")));

        WineVersionFor version(c.program, c.wineVersion);
        ASSERT_TRUE(version.set());
        WatchOptions options;
        options.commandLine = "\"" + program + "\" /NOFOCUS";
        options.workingFolder = folder.Path();
        options.timeoutMs = 30000;
        const WatchResult run = RunAndWatch(options);
        ASSERT_FALSE(run.timedOut) << c.program;
        EXPECT_TRUE(run.dialogs.empty()) << c.program << ": " << run.dialogs[0].text;
        const std::string reported = test::ReadWholeFile(answer);
        EXPECT_EQ(reported.substr(0, reported.rfind('|')), c.expected) << c.program << ": " << reported;
        // 9200 is the build GetVersionEx gives a program it treats as written for Windows 8.
        EXPECT_NE(reported.substr(reported.rfind('|') + 1), "9200") << c.program << ": " << reported;
    }
}

// The manifest's compatibility section, as the system reads it: every system
// from Vista to 10 and 11 is declared.
TEST(OsVersionSession, TheManifestDeclaresEverySupportedSystem) {
    ACTCTXA request{};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = NB_ENGINE_EXE;
    request.lpResourceName = MAKEINTRESOURCEA(1);
    HANDLE context = ::CreateActCtxA(&request);
    ASSERT_NE(context, INVALID_HANDLE_VALUE);
    SIZE_T needed = 0;
    ::QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext, nullptr, 0, &needed);
    std::vector<unsigned char> information(needed + sizeof(DWORD));
    const BOOL read = ::QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext,
                                     information.data(), information.size(), &needed);
    ::ReleaseActCtx(context);
    ASSERT_TRUE(read);
    DWORD count = 0;
    std::memcpy(&count, information.data(), sizeof count);
    EXPECT_GE(count, 5u);
    // The elements' layout differs between system versions; each identifier
    // is looked for among the bytes.
    const GUID systems[] = {
        {0xe2011457, 0x1546, 0x43c5, {0xa5, 0xfe, 0x00, 0x8d, 0xee, 0xe3, 0xd3, 0xf0}},  // Vista
        {0x35138b9a, 0x5d96, 0x4fbd, {0x8e, 0x2d, 0xa2, 0x44, 0x02, 0x25, 0xf9, 0x3a}},  // 7
        {0x4a2f28e3, 0x53b9, 0x4441, {0xba, 0x9c, 0xd6, 0x9d, 0x4a, 0x4a, 0x6e, 0x38}},  // 8
        {0x1f676c76, 0x80e1, 0x4239, {0x95, 0xbb, 0x83, 0xd0, 0xf6, 0xd0, 0xda, 0x78}},  // 8.1
        {0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}},  // 10 and 11
    };
    for (const GUID& system : systems) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&system);
        bool found = false;
        for (size_t at = sizeof(DWORD); at + sizeof(GUID) <= needed && !found; ++at)
            found = std::memcmp(information.data() + at, bytes, sizeof(GUID)) == 0;
        EXPECT_TRUE(found) << std::hex << system.Data1;
    }
}

}  // namespace
}  // namespace nb
