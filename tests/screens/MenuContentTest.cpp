// Reading content/menu.json: values over the defaults, each wrong value reported with the file
// and key while keeping its default, and the shipped file itself.
#include <gtest/gtest.h>

#include "platform/core/ContentLocator.h"
#include "screens/MenuContent.h"

namespace {

// Feeds JSON texts to MenuContent::Parse, which returns a content object in each case and adds its
// complaints to the caller's error list. The tests cover a text that sets the values, texts with
// one fault each, and the file found by the content locator. A fault has to leave the default in
// place, so the results are compared with a default-built MenuContent.
TEST(MenuContent, ReadsEveryValue) {
    std::vector<std::string> errors;
    const MenuContent c = MenuContent::Parse(R"({
        "appInfo": {"APP_NAME": "T", "MORE_GAME": "https://example.com/m", "RATE_US": "market://r", "SHARE_TEXT": "s"},
        "shareAndRate": {"subject": "sub", "body": "bod", "rateLink": "https://example.com/r"},
        "colorBackground": {"palette": "p", "startDelay": 1, "phaseDuration": 2, "stayDuration": 3},
        "palettes": {"p": ["#ff0000", "#00ff0080"]},
        "skies": [{"name": "n", "top": "#000000", "bottom": "#ffffff"}],
        "skyRotationPerSecond": 4, "spinSpeed": 30})",
                                             errors);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(c.appName, "T");
    EXPECT_EQ(c.moreGame, "https://example.com/m");
    EXPECT_EQ(c.rateUs, "market://r");
    EXPECT_EQ(c.shareText, "s");
    EXPECT_EQ(c.shareSubject, "sub");
    EXPECT_EQ(c.shareBody, "bod");
    EXPECT_EQ(c.shareRateLink, "https://example.com/r");
    // The three times differ, so a mix-up between the keys would show.
    EXPECT_EQ(c.startDelay, 1.0f);
    EXPECT_EQ(c.phaseDuration, 2.0f);
    EXPECT_EQ(c.stayDuration, 3.0f);
    ASSERT_EQ(c.palette.size(), 2u);
    // The last two digits are alpha: 0x80 is 128, giving 128/255, about 0.5. A six-digit colour is
    // opaque, as the sky's bottom colour below shows.
    EXPECT_EQ(c.palette[1], engine::Rgba(0.0f, 1.0f, 0.0f, 128.0f / 255.0f));
    ASSERT_EQ(c.skies.size(), 1u);
    EXPECT_EQ(c.skies[0].bottom, engine::Rgba(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(c.skyRotationPerSecond, 4.0f);
    EXPECT_EQ(c.spinSpeed, 30.0f);
}

// Each text has a single fault, and its path names the exact place, down to the list index, as in
// "palettes.x[1]" for the second colour. A palette name without a matching list is reported under
// "palettes", where the list is looked for, not under "colorBackground".
TEST(MenuContent, EachBadValueNamesFileAndKeyAndKeepsItsDefault) {
    const MenuContent defaults;
    const struct {
        const char* text;
        const char* expectedError;
    } cases[] = {
        {R"({"appInfo": {"MORE_GAME": 3}})", "content/menu.json: \"appInfo.MORE_GAME\": expected a text, found 3"},
        {R"({"colorBackground": {"stayDuration": -1}})",
         "content/menu.json: \"colorBackground.stayDuration\": expected a number from 0 to 3600, found -1"},
        {R"({"colorBackground": {"palette": "x"}})",
         "content/menu.json: \"palettes.x\": expected a list of at least 2 entries, found nothing"},
        {R"({"colorBackground": {"palette": "x"}, "palettes": {"x": ["#ff0000"]}})",
         "content/menu.json: \"palettes.x\": expected a list of at least 2 entries, found [\"#ff0000\"]"},
        {R"({"colorBackground": {"palette": "x"}, "palettes": {"x": ["#ff0000", "red"]}})",
         "content/menu.json: \"palettes.x[1]\": expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"red\""},
        {R"({"skies": []})", "content/menu.json: \"skies\": expected a list of at least 1 entry, found []"},
        {R"({"skies": [{"top": "#000000"}]})",
         "content/menu.json: \"skies[0].bottom\": expected a colour \"#rrggbb\" or \"#rrggbbaa\", found nothing"},
        {R"([1, 2])", "content/menu.json: expected an object, found [1,2]"},
        {R"({"appInfo": )", "content/menu.json: not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> errors;
        const MenuContent content = MenuContent::Parse(c.text, errors);
        // Exactly one error: a fault must not be reported twice or set off others. Stopping here
        // also protects the errors[0] below.
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 matches only at the start, so this is a prefix test and a message
        // may carry more detail after the expected part.
        EXPECT_EQ(errors[0].rfind(c.expectedError, 0), 0u) << errors[0];
        EXPECT_EQ(content.moreGame, defaults.moreGame);
        EXPECT_EQ(content.stayDuration, defaults.stayDuration);
        EXPECT_EQ(content.palette, defaults.palette);
        // Skies are compared by number only; the palette above is compared colour by colour.
        EXPECT_EQ(content.skies.size(), defaults.skies.size());
    }
}

TEST(MenuContent, TheShippedFileReadsWithoutErrorsAndKeepsPlaceholderLinks) {
    const auto text = engine::ContentLocator().Read(MenuContent::kFileName);
    // The read gives an empty result when the file is not found, so the test stops before
    // dereferencing it.
    ASSERT_TRUE(text);
    std::vector<std::string> errors;
    const MenuContent c = MenuContent::Parse(*text, errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_GE(c.palette.size(), 2u);
    // Stricter than the parser, which accepts a list with a single sky.
    EXPECT_GE(c.skies.size(), 2u);
    // Until the publisher gives real store links, the link opener refuses these.
    EXPECT_EQ(c.moreGame, "[More games URL]");
    // A bracketed placeholder is ordinary text to the parser: it is kept as it stands and adds no
    // error.
    EXPECT_EQ(c.rateUs, "[Rate us URL]");
}

}  // namespace
