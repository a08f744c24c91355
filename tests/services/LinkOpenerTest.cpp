// The link opener: only http(s) links with a host and market links reach the system.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/LinkOpener.h"

using engine::LinkOpener;

// Each row is checked on its own and prints its URL on failure, so one bad row doesn't hide the
// others.
TEST(LinkOpener, OpensOnlyWebAndStoreLinks) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.org/games", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/x?y=1#z", true},
        {"market://details?id=com.example.game", true},
        {"[More games URL]", false},  // the placeholder settings
        {"[More games URl]", false},  // as spelt in content files written before
        {"[Rate us URL]", false},
        {"", false},
        {"example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"httpx://example.org", false},
        {"https://", false},
        {"http:///path-without-host", false},
        {"market://", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
    };
    for (const Case& c : cases) EXPECT_EQ(LinkOpener::IsAllowed(c.url), c.allowed) << c.url;
}

TEST(LinkOpener, RefusedLinksAreNamedInAWarningAndNeverReachTheSystem) {
    std::vector<std::string> handed;
    LinkOpener opener([&](const std::string& url) {
        handed.push_back(url);
        return true;
    });
    engine::LogCapture log;

    EXPECT_FALSE(opener.Open("[Rate us URL]"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[Rate us URL]"), 1);
    // A raw newline in a logged URL could pass for a second log line, so the warning has to show
    // it as the four characters \x0A.
    EXPECT_FALSE(opener.Open("https://x.org/\nforged line"));
    EXPECT_TRUE(log.Contains("https://x.org/\\x0Aforged line")) << "control characters are shown escaped";
    EXPECT_TRUE(opener.Open("market://details?id=game"));

    EXPECT_EQ(handed, (std::vector<std::string>{"market://details?id=game"}));
    EXPECT_EQ(opener.RefusedCount(), 2);
}

TEST(LinkOpener, ASystemFailureIsReportedAsFailure) {
    // The URL passes the check, so the false can only come from the function that hands it to the
    // system.
    LinkOpener opener([](const std::string&) { return false; });
    EXPECT_FALSE(opener.Open("https://example.org"));
}
