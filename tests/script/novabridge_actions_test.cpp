/*
 * Checks the WriteToLogFile, GetLocalizedString and SetLocalizedString script actions through
 * SessionFixture. Each script runs under the name Client Script, and its globals and the log text
 * are read back afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "session_fixture.h"

namespace nb {
namespace {

using test::SessionFixture;

class NovabridgeActions : public SessionFixture {
protected:
    // Runs text as a named script with an empty third argument and returns the run's status, which
    // is 0 when it completed.
    int Run(const std::string& text) { return session->RunNamedScript(text, "Client Script", ""); }
};

TEST_F(NovabridgeActions, WriteToLogFileWithFalseWritesTheTextExactly) {
    EnableLog();
    // The log so far is kept, so the check can require that exactly the given text was appended,
    // with no stamp and no line end.
    const std::string before = LogText();
    ASSERT_EQ(Run("Novabridge.WriteToLogFile('<raw text>', false)\r\ne = Application.GetLastError()"), 0);
    EXPECT_EQ(Global("e"), "0");
    EXPECT_EQ(LogText(), before + "<raw text>");
}

TEST_F(NovabridgeActions, WriteToLogFileStampsUnlessAskedNotTo) {
    EnableLog();
    // Only false turns the stamp off: true and the text no both stamp. Each stamped entry shows a
    // closing bracket before its text, and the next entry starts with [. So the first two texts
    // are found followed by [, and the last one ends the log.
    ASSERT_EQ(Run("Novabridge.WriteToLogFile('first')\r\n"
                  "Novabridge.WriteToLogFile('second', true)\r\n"
                  "Novabridge.WriteToLogFile('third', 'no')\r\n"
                  "e = Application.GetLastError()"),
              0);
    EXPECT_EQ(Global("e"), "0");
    const std::string text = LogText();
    EXPECT_NE(text.find("] first["), std::string::npos) << text;
    EXPECT_NE(text.find("] second["), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 7), "] third") << text;
}

TEST_F(NovabridgeActions, LocalizedStringsComeFromTheCurrentTable) {
    // A single English table with primary language 9, holding MSG_HELLO, becomes the session's
    // language list and is selected before the script runs.
    CWIZLanguageFile english;
    english.language.name = "English";
    english.language.primary = 9;
    english.language.isDefault = 1;
    english.messages = {CWIZMessageID("MSG_HELLO", "Hello")};
    session->languages = {english};
    session->languageManager.SetTables(&session->languages);
    session->SetUpdateLanguage(9, 1);

    ASSERT_EQ(Run("a = Novabridge.GetLocalizedString('MSG_HELLO')\r\n"
                  "b = Novabridge.GetLocalizedString('MSG_MISSING')\r\n"
                  "Novabridge.SetLocalizedString('MSG_HELLO', 'Hi')\r\n"
                  "Novabridge.SetLocalizedString('MSG_MISSING', 'Added?')\r\n"
                  "c = Novabridge.GetLocalizedString('MSG_HELLO')\r\n"
                  "d = Novabridge.GetLocalizedString('MSG_MISSING')\r\n"
                  "e = Application.GetLastError()"),
              0);
    EXPECT_EQ(Global("a"), "Hello");
    // A missing id reads back as the id itself. SetLocalizedString changes only an entry that
    // exists, so MSG_MISSING still gives its id afterwards, with no error code.
    EXPECT_EQ(Global("b"), "MSG_MISSING");
    EXPECT_EQ(Global("c"), "Hi");
    EXPECT_EQ(Global("d"), "MSG_MISSING");
    EXPECT_EQ(Global("e"), "0");
}

}  // namespace
}  // namespace nb
