// The project's fonts installed for one session into real folders with the
// system's own font registration, and taken away again.
#include "sys/session_fonts.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "sys/file_system.h"
#include "test_folder.h"

namespace nb {
namespace {

// TrueType files the test carries as project fonts: Wine's own, which it does
// not install for every program, so each one can be added and removed again.
const char kFontFolder[] = "Z:\\usr\\share\\wine\\fonts\\";
const unsigned char kDefaultCharSet = DEFAULT_CHARSET;

class SessionFonts : public ::testing::Test {
protected:
    void SetUp() override {
        if (test::ReadWholeFile(std::string(kFontFolder) + "marlett.ttf").empty())
            GTEST_SKIP() << "no TrueType files to carry in " << kFontFolder;
        // A TrueType family the process surely has while the test runs, however
        // bare the system's own font list is.
        ::AddFontResourceExA(present_.c_str(), FR_PRIVATE, nullptr);
    }
    void TearDown() override { ::RemoveFontResourceExA(present_.c_str(), FR_PRIVATE, nullptr); }
    // A system that sees one font file twice keeps only the first, so every
    // record carries a file of its own.
    static CQBTTFInfo Font(const std::string& name, const std::string& file) {
        CQBTTFInfo font;
        font.charSet = kDefaultCharSet;
        font.fontName = name;
        const std::string data = test::ReadWholeFile(kFontFolder + file);
        font.fontData.assign(data.begin(), data.end());
        return font;
    }

    test::TestFolder folder;

private:
    const std::string present_ = std::string(kFontFolder) + "tahoma.ttf";
};

TEST_F(SessionFonts, TheSystemTellsTrueTypeFamiliesFromOtherFonts) {
    struct Case {
        const char* face;
        bool trueType;
    } cases[] = {
        {"Tahoma", true},
        {"tahoma", false},  // face names compare exactly
        {"System", false},   // present, but only as a raster font
        {"No Such Family Anywhere", false},
    };
    for (const Case& c : cases) EXPECT_EQ(TrueTypeFamilyExists(c.face, kDefaultCharSet), c.trueType) << c.face;
}

TEST_F(SessionFonts, InstallsWhatTheSystemLacksAndRemovesOnlyThat) {
    std::vector<CQBTTFInfo> fonts = {Font("NbBrand", "marlett.ttf"), Font("nbbrand", "webdings.ttf"),
                                     Font("Nb:Colon", "wingding.ttf"), Font("Tahoma", "tahoma.ttf"),
                                     Font("System", "symbol.ttf")};
    test::WriteWholeFile(folder / "resource.txt", "another session file");
    SessionFontManager manager(fonts);
    manager.InstallFonts(folder.Path());
    EXPECT_EQ(manager.fontFolder, folder.Path() + "\\");

    struct Expected {
        const char* name;   // after making names unique
        const char* stem;   // "" when the font was not installed
    } expected[] = {
        {"NbBrand", "NbBrand"},
        {"nbbrand_1", "nbbrand_1"},
        {"Nb:Colon", "Nb_Colon"},  // the face keeps its colon, the file cannot
        {"Tahoma", ""},            // the system has it as TrueType already
        {"System", "System"},      // a raster font of that name does not count
    };
    for (size_t i = 0; i < fonts.size(); ++i) {
        EXPECT_EQ(fonts[i].fontName, expected[i].name);
        const std::string stem = expected[i].stem;
        EXPECT_EQ(fonts[i].installedBase, stem.empty() ? "" : folder / stem) << expected[i].name;
        if (!stem.empty()) {
            EXPECT_TRUE(FileExists(folder / (stem + ".TFT"))) << stem;
        }
    }
    EXPECT_FALSE(PathExists(folder / "Tahoma.TFT"));

    manager.RemoveFonts();
    for (const Expected& e : expected) EXPECT_FALSE(PathExists(folder / (std::string(e.stem) + ".TFT"))) << e.stem;
    // The folder belongs to the session, which still has files in it.
    EXPECT_EQ(test::ReadWholeFile(folder / "resource.txt"), "another session file");
}

TEST_F(SessionFonts, WithoutAFolderTheyGoIntoAPrivateFolderThisSessionMade) {
    // Someone else's folder of the first name is neither used nor removed.
    ASSERT_TRUE(CreateFolderPath(folder / "_qb_tmpfnt_1"));
    test::WriteWholeFile(folder / "_qb_tmpfnt_1\\theirs.txt", "keep");
    EXPECT_EQ(CreatePrivateFontFolder(folder.Path()), folder / "_qb_tmpfnt_2");
    EXPECT_EQ(CreatePrivateFontFolder(folder / "missing"), "");

    char savedTemp[MAX_PATH + 1] = {};
    const DWORD savedLength = ::GetEnvironmentVariableA("TMP", savedTemp, MAX_PATH);
    ::SetEnvironmentVariableA("TMP", folder.Path().c_str());
    std::vector<CQBTTFInfo> fonts = {Font("NbPrivate", "marlett.ttf")};
    SessionFontManager manager(fonts);
    manager.InstallFonts("");
    ::SetEnvironmentVariableA("TMP", savedLength ? savedTemp : nullptr);

    EXPECT_EQ(manager.fontFolder, folder / "_qb_tmpfnt_3\\");
    EXPECT_TRUE(FileExists(folder / "_qb_tmpfnt_3\\NbPrivate.TFT"));
    manager.RemoveFonts();
    EXPECT_FALSE(PathExists(folder / "_qb_tmpfnt_3"));
    EXPECT_EQ(test::ReadWholeFile(folder / "_qb_tmpfnt_1\\theirs.txt"), "keep");
}

}  // namespace
}  // namespace nb
