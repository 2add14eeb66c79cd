// The error codes, their keys, and the messages built from a language.
#include <gtest/gtest.h>

#include "core/project/error_codes.h"
#include "core/project/language_records.h"

namespace nb {
namespace {

TEST(LanguageErrorCodes, EveryCodeOnceInAscendingOrder) {
    const std::vector<ErrorCodeKey>& table = ErrorCodeTable();
    ASSERT_EQ(table.size(), kErrorCodeCount);
    // Strictly ascending codes also rule out duplicates.
    for (std::size_t i = 1; i < table.size(); ++i) EXPECT_LT(table[i - 1].code, table[i].code) << table[i].key;
}

TEST(LanguageErrorCodes, CodesCarryTheirKeys) {
    struct Case {
        std::int32_t code;
        const char* key;
    } cases[] = {
        {0, "MSG_SUCCESS"},
        {1000, "ERR_SPECIFIED_FILE_NOT_FOUND"},
        {1045, "ERR_FILE_EXECUTION_FAILED_ELEVATION"},
        {1153, "ERR_GEN_OBJECT_WRONG_TYPE"},
        {1847, "ERR_SYS_WOW64_INITIALIZE_MANAGER"},
        {2517, "ERR_WEB_503"},
        {2703, "ERR_DLG_SILENT_MODE"},
        {3417, "ERR_SERVICE_SERVICE_EXISTS"},
        {3523, "ERR_ODBC_GET_PROC_FAILED"},
        {3608, "ERR_SERVER_FILE_DOWNLOAD_INTERNAL"},
        {3626, "ERR_SERVER_FILE_DOWNLOAD_503"},
        {4200, "ERR_MSI_MSINOTINSTALLED"},
        {4259, "ERR_MSI_INVALID_HANDLE"},
        {9999, "ERR_UNKNOWN"},
        {34003, "ERR_CRYPTO_INCOMPATIBLE_BLOWFISH_FILE"},
        {37012, "ERR_XML_INVALID_INSERTION_MODE"},
    };
    for (const Case& c : cases) {
        // ASSERT stops at a code that lacks a key before its string is compared.
        ASSERT_NE(ErrorKeyOf(c.code), nullptr) << c.code;
        EXPECT_STREQ(ErrorKeyOf(c.code), c.key);
    }
    // Gaps between listed codes and values outside the table both give nullptr.
    for (const std::int32_t missing : {-1, 1, 1010, 1042, 2701, 3400, 4202, 1027000}) EXPECT_EQ(ErrorKeyOf(missing), nullptr) << missing;
}

TEST(LanguageErrorCodes, MessagesAreTheLanguagesTextsOrTheKeys) {
    CWIZLanguageFile language;
    language.messages = {CWIZMessageID("MSG_SUCCESS", "Done"), CWIZMessageID("ERR_UNKNOWN", "")};
    const std::map<std::int32_t, std::string> messages = BuildErrorMessages(&language);
    // The map holds every code even though the language has only two messages.
    ASSERT_EQ(messages.size(), kErrorCodeCount);
    EXPECT_EQ(messages.at(0), "Done");
    EXPECT_EQ(messages.at(9999), "");  // an empty text is still the language's text
    // A code whose key the language lacks gets the key itself as its message.
    EXPECT_EQ(messages.at(37000), "ERR_XML_LOAD_FAILED");
    // With no language at all, every message is its key.
    EXPECT_EQ(BuildErrorMessages(nullptr).at(3600), "ERR_SERVER_FILE_NOT_LOADED");
}

}  // namespace
}  // namespace nb
