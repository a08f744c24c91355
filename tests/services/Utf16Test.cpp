// Texts cross into Java as UTF-16: every character survives the round trip, and malformed input
// becomes U+FFFD instead of vanishing or reaching Java as bytes it would reject.
#include <gtest/gtest.h>

#include "platform/services/Utf16.h"

using engine::Utf16ToUtf8;
using engine::Utf8ToUtf16;

TEST(Utf16, EveryCharacterSurvivesTheRoundTrip) {
    const std::pair<std::string, std::u16string> cases[] = {
        {"", u""},
        {"Share Via", u"Share Via"},
        {"d\xC3\xA9j\xC3\xA0", u"d\u00E9j\u00E0"},                  // two-byte
        {"\xE2\x82\xAC 5", u"\u20AC 5"},                          // three-byte
        {"\xF0\x9F\x8E\xB2", u"\U0001F3B2"},                      // outside the BMP: a surrogate pair
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},     // NUL, which modified UTF-8 encodes apart
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},                      // the last code point
    };
    for (const auto& [utf8, utf16] : cases) {
        EXPECT_EQ(Utf8ToUtf16(utf8), utf16) << utf8;
        EXPECT_EQ(Utf16ToUtf8(utf16), utf8) << utf8;
    }
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters) {
    const std::pair<std::string, std::u16string> utf8Cases[] = {
        {"a\x80z", u"a\uFFFDz"},                  // a stray continuation byte
        {"a\xC3", u"a\uFFFD"},                    // truncated at the end
        {"\xE2\x82z", u"\uFFFD\uFFFDz"},          // truncated before another character
        {"\xC0\xAF", u"\uFFFD\uFFFD"},            // an overlong '/'
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xFF", u"\uFFFD"},
    };
    for (const auto& [utf8, utf16] : utf8Cases) EXPECT_EQ(Utf8ToUtf16(utf8), utf16) << utf8;

    const std::pair<std::u16string, std::string> utf16Cases[] = {
        {std::u16string(1, char16_t(0xD83C)) + u"x", "\xEF\xBF\xBDx"},  // a lone high surrogate
        {std::u16string(1, char16_t(0xDF32)), "\xEF\xBF\xBD"},           // a lone low surrogate
    };
    for (const auto& [utf16, utf8] : utf16Cases) EXPECT_EQ(Utf16ToUtf8(utf16), utf8);
}
