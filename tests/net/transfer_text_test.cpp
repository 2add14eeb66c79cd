// The portable pieces of the transfer engine: URL schemes, form encoding,
// proxy candidates, rate and time left, certificate host names and the
// revocation code.
#include <windows.h>
#include <wincrypt.h>

#include <gtest/gtest.h>

#include "net/certificate_check.h"
#include "net/certificate_names.h"
#include "net/proxy_candidates.h"
#include "net/transfer_rate.h"
#include "net/url_text.h"
#include "script/progress_presenter.h"

namespace nb {
namespace {

TEST(TransferText, NormalizeUrlScheme) {
    struct Case { const char* url; int mode; const char* expected; } cases[] = {
        {"host/f", kSchemeHttps, "https://host/f"},
        {"http://host/f", kSchemeHttps, "http://host/f"},
        {"HTTPS://host/f", kSchemeHttps, "HTTPS://host/f"},
        {"host/f", kSchemeHttp, "http://host/f"},
        {"HTTP://host/f", kSchemeHttp, "HTTP://host/f"},
        {"https://host/f", kSchemeHttp, "http://https://host/f"},
        {"host/f", kSchemeFtp, "ftp://host/f"},
        {"Ftp://host/f", kSchemeFtp, "Ftp://host/f"},
    };
    for (const Case& c : cases) EXPECT_EQ(NormalizeUrlScheme(c.url, c.mode), c.expected) << c.url;
}

TEST(TransferText, FormValues) {
    struct Case { const char* values; const char* encoded; } cases[] = {
        {"a;;b c;;x;;1", "a=b%20c&x=1"},
        {"name;;a&b=c", "name=a%26b%3dc"},
        // A lone last name is sent with an empty value, never read past.
        {"a;;1;;b", "a=1&b="},
        {"a;;;;b;;2", "a=&b=2"},
        {"", ""},
        {"k;;\xe9~", "k=%e9%7e"},
    };
    for (const Case& c : cases) EXPECT_EQ(EncodeFormValues(ParseFormValues(c.values)), c.encoded) << c.values;
    // Kept as pairs, a value holding ";;" stays one field.
    EXPECT_EQ(EncodeFormValues({{"a", "x;;b;;evil"}}), "a=x%3b%3bb%3b%3bevil");
}

TEST(TransferText, ProxyCandidates) {
    const std::vector<std::string> expected = {"PROXY a:80", "PROXY b:80", "DIRECT"};
    EXPECT_EQ(SplitProxyCandidates("PROXY a:80; PROXY b:80; DIRECT"), expected);
    EXPECT_EQ(SplitProxyCandidates(";; PROXY a:80;"), std::vector<std::string>{"PROXY a:80"});

    struct Case { const char* candidate; bool secure; const char* url; const char* proxy; int port; } cases[] = {
        {"PROXY a:80", false, "http://h/f", "http://a:80", 81},
        {"PROXY   a:80", true, "http://h/f", "https://a:80", 81},
        {"direct", false, "http://h/f", "", 81},
        {"DIRECT ", false, "http://h/f", "", 81},
        {"SOCKS s:1080", false, "http://h/f", "s", 1080},
        {"http://other/g", false, "http://other/g", "given:1", 81},
    };
    for (const Case& c : cases) {
        const ProxyRoute route = ApplyProxyEntry(c.candidate, "http://h/f", "given:1", 81, c.secure);
        EXPECT_EQ(route.url, c.url) << c.candidate;
        EXPECT_EQ(route.proxy, c.proxy) << c.candidate;
        EXPECT_EQ(route.port, c.port) << c.candidate;
    }
}

TEST(TransferText, RateAndTimeLeft) {
    TransferRate known(10000, 0);
    ASSERT_TRUE(known.Update(1000, 2000));  // the first block samples
    EXPECT_DOUBLE_EQ(known.rate(), 0.0);
    EXPECT_FALSE(known.Update(1000, 2500));
    EXPECT_FALSE(known.Update(1000, 3000));  // exactly 1000 ms is not more
    ASSERT_TRUE(known.Update(1000, 3001));
    EXPECT_DOUBLE_EQ(known.rate(), 3000.0 / 1001);
    EXPECT_EQ(known.secondsLeft(), 4);  // 3001 ms for 4000 bytes, 6000 to go
    EXPECT_EQ(known.timeLeftText(), "00:04");

    TransferRate unknown(0, 0);
    ASSERT_TRUE(unknown.Update(1024, 5000));
    EXPECT_EQ(unknown.secondsLeft(), -1);
    EXPECT_EQ(unknown.timeLeftText(), "");

    // Past 4 GB the counters keep counting.
    TransferRate huge(6ull << 30, 0);
    for (int i = 0; i < 5; ++i) huge.Update(0x40000000u, 1001u * (i + 1));
    EXPECT_EQ(huge.done(), 5ull << 30);
    EXPECT_EQ(huge.timeLeftText(), "00:01");
}

TEST(TransferText, SizeText) {
    // An interpreter without a session: the English units.
    lua_State* L = luaL_newstate();
    EXPECT_EQ(SizeProgressText(1572864, 3145728, SizeUnits(L, true)), "1.5 MB/3.0 MB");
    EXPECT_EQ(SizeProgressText(2048, 4096, SizeUnits(L, true)), "2.0 KB/4.0 KB");
    EXPECT_EQ(SizeProgressText(512, 1024, SizeUnits(L, true)), "512 bytes/1024 bytes");
    EXPECT_EQ(SizeProgressText(3ull << 31, 6ull << 31, SizeUnits(L, true)), "6144.0 MB/12288.0 MB");
    lua_close(L);
}

// Wine's certificate chains do not report a revoked leaf reliably (it
// answers from a cache of earlier checks), so the code for each status the
// chain can report is checked here, on the system's own flag values.
TEST(TransferText, LeafRevocationCodes) {
    struct Case { unsigned long errors; int code; } cases[] = {
        {0, 0},
        {CERT_TRUST_IS_NOT_TIME_VALID, 0},  // judged elsewhere
        {CERT_TRUST_IS_REVOKED, 12187},     // revoked: the same code as any unconfirmed status
        {CERT_TRUST_REVOCATION_STATUS_UNKNOWN, 12187},
        {CERT_TRUST_REVOCATION_STATUS_UNKNOWN | CERT_TRUST_IS_OFFLINE_REVOCATION, 12187},
        {CERT_TRUST_IS_REVOKED | CERT_TRUST_IS_NOT_TIME_VALID, 12187},
    };
    for (const Case& c : cases) EXPECT_EQ(LeafRevocationCode(c.errors), c.code) << std::hex << c.errors;
}

TEST(TransferText, CertificateHosts) {
    struct HostCase { const char* url; const char* host; int port; } hosts[] = {
        {"https://host/path", "host", 443},
        {"https://user:pw@Host.Example:8443/p?q", "Host.Example", 8443},
        {"host:444", "host", 444},
        {"https://host?x=1", "host", 443},
    };
    for (const HostCase& c : hosts) {
        EXPECT_EQ(HostFromUrl(c.url), c.host) << c.url;
        EXPECT_EQ(PortFromUrl(c.url, 443), c.port) << c.url;
    }
    struct NameCase { const char* name; const char* host; bool matches; } names[] = {
        {"host", "HOST", true},
        {"*.example.test", "a.example.test", true},
        {"*.example.test", "A.Example.Test", true},
        {"*.example.test", "a.b.example.test", false},
        {"*.example.test", "example.test", false},
        {"*.example.test", ".example.test", false},
        {"example.test", "a.example.test", false},
        {"*", "host", false},
    };
    for (const NameCase& c : names)
        EXPECT_EQ(CertificateNameMatches(c.name, c.host), c.matches) << c.name << " " << c.host;
}

}  // namespace
}  // namespace nb
