/*
 * Checks which links an opener passes on and what trace each attempt leaves. Open first judges the
 * link; an accepted one goes to the handler given at construction, and it enters the opened() list
 * only if the handler returns true. A refused link never reaches the handler and logs one warning.
 * The recording variant needs no handler from the caller and logs accepted links too.
 */
#include "engine/platform/url_opener.hpp"

#include <gtest/gtest.h>

#include "support/log_capture.hpp"

namespace {

using engine::UrlOpener;

struct UrlCase {
    // A std::string rather than a char pointer, so that a case can hold a zero byte.
    std::string url;
    bool allowed;
};

// Lets GoogleTest name a failing case by its link instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const UrlCase& c) {
    return out << c.url;
}

class UrlCheck : public testing::TestWithParam<UrlCase> {};

TEST_P(UrlCheck, OnlyWellFormedHttpAndHttpsLinksReachTheHandler) {
    std::vector<std::string> handed;
    UrlOpener opener([&](const std::string& url) {
        handed.push_back(url);
        return true;
    });
    test::LogCapture log;
    EXPECT_EQ(opener.Open(GetParam().url), GetParam().allowed);
    if (GetParam().allowed) {
        // The link arrives once and unchanged: upper-case letters in the scheme and host are not
        // folded on the way.
        EXPECT_EQ(handed, std::vector<std::string>{GetParam().url});
        EXPECT_EQ(opener.opened(), handed);
        EXPECT_TRUE(log.lines.empty());
    } else {
        EXPECT_TRUE(handed.empty());
        EXPECT_TRUE(opener.opened().empty());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
    }
}

// The cases come in near pairs around a rule. Port 8443 passes, while 0, 65536 (one past the
// largest port), an empty port and "8a" do not; "%20" passes, "%zz" and "%4" do not; brackets are
// accepted around an IPv6 host but not in a path. The explicit length 26 keeps the zero byte and
// the five characters after it, which a plain literal would lose, leaving an acceptable link.
INSTANTIATE_TEST_SUITE_P(
    UrlOpener, UrlCheck,
    testing::Values(
        UrlCase{"https://example.com", true}, UrlCase{"http://example.com/", true},
        UrlCase{"HTTPS://Example.COM/Path?q=1&r=%20#top", true},
        UrlCase{"https://play.example.com:8443/store/apps/details?id=com.x.y", true},
        UrlCase{"http://[2001:db8::1]:8080/", true}, UrlCase{"https://127.0.0.1/", true},
        UrlCase{"https://example.com/a(b)~c_d-e.f;g=h,i*j+k!l$m'n", true}, UrlCase{"", false},
        UrlCase{"example.com", false}, UrlCase{"ftp://example.com", false},
        UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
        UrlCase{"mailto:someone@example.com", false}, UrlCase{"steam://run/1", false},
        UrlCase{"httpx://example.com", false}, UrlCase{"http:example.com", false},
        UrlCase{"http:/example.com", false}, UrlCase{"https://", false},
        UrlCase{"https:///path", false}, UrlCase{"https://:80/", false},
        UrlCase{"https://user:pw@example.com/", false},
        UrlCase{"https://example.com@evil.com/", false}, UrlCase{"https://example.com:0/", false},
        UrlCase{"https://example.com:65536/", false}, UrlCase{"https://example.com:/", false},
        UrlCase{"https://example.com:8a/", false}, UrlCase{"https://exa mple.com/", false},
        UrlCase{"https://example.com/a b", false}, UrlCase{"https://example.com/\n", false},
        UrlCase{" https://example.com", false}, UrlCase{"https://example.com\\@evil.com", false},
        UrlCase{"https://example.com/%zz", false}, UrlCase{"https://example.com/%4", false},
        UrlCase{"https://ex\xC3\xA4mple.com/", false}, UrlCase{"https://..com/", false},
        UrlCase{"https://[zz::1]/", false}, UrlCase{"https://[::1/", false},
        UrlCase{"https://example.com/[x]", false},
        UrlCase{std::string("https://example.com/\0.evil", 26), false},
        UrlCase{"https://example.com/" + std::string(9000, 'a'), false}));

TEST(UrlOpener, HandlerFailureIsNotRecorded) {
    UrlOpener opener([](const std::string&) { return false; });
    EXPECT_FALSE(opener.Open("https://example.com"));
    EXPECT_TRUE(opener.opened().empty());
}

TEST(UrlOpener, RecordingKeepsEveryLinkAndLogsIt) {
    UrlOpener opener = UrlOpener::Recording();
    test::LogCapture log;
    EXPECT_TRUE(opener.Open("https://example.com/privacy"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_TRUE(opener.Open("http://example.com/store"));
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://example.com/privacy",
                                                         "http://example.com/store"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 2u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST(UrlOpener, IsAllowedExplainsARefusal) {
    std::string why;
    EXPECT_FALSE(UrlOpener::IsAllowed("file:///etc/passwd", &why));
    // The refused link does not itself contain "http", so a message that merely repeated it would
    // not pass.
    EXPECT_NE(why.find("http"), std::string::npos) << why;
}

}  // namespace
