// The UI palette: content/palette.json's colours over the defaults, each fault reported with the
// file and the key while the rest of the file still applies; the shipped file is clean.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "screens/Palette.h"

namespace {

using Quarrytone::Tumblewick::Palette;

TEST(PaletteTest, ReadsItsRolesOverTheDefaults) {
    std::vector<std::string> faults;
    const Palette p = Palette::Parse(R"({"accent": "#ff0000", "shade": "#00000080"})", faults);
    EXPECT_TRUE(faults.empty());
    EXPECT_EQ(p.accent, engine::Rgba(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(p.shade.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(p.ink, Palette{}.ink) << "a role the file leaves out keeps its default";
}

TEST(PaletteTest, AFaultyColourNamesTheFileAndTheRoleAndKeepsItsDefault) {
    for (const char* ink : {"\"#12345\"", "7", "\"ink\""}) {
        SCOPED_TRACE(ink);
        std::vector<std::string> faults;
        const Palette p = Palette::Parse(std::string(R"({"accent": "#ff0000", "ink": )") + ink + "}", faults);
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0].rfind("content/palette.json: \"ink\": expected a colour", 0), 0u) << faults[0];
        EXPECT_EQ(p.ink, Palette{}.ink);
        EXPECT_EQ(p.accent, engine::Rgba(1.0f, 0.0f, 0.0f, 1.0f)) << "the rest of the file applies";
    }
    for (const char* broken : {"[1, 2]", "{\"ink\": "}) {
        std::vector<std::string> faults;
        const Palette p = Palette::Parse(broken, faults);
        ASSERT_EQ(faults.size(), 1u) << broken;
        EXPECT_EQ(faults[0].rfind("content/palette.json: ", 0), 0u) << faults[0];
        EXPECT_EQ(p.accent, Palette{}.accent);
    }
}

TEST(PaletteTest, AnUnknownRoleIsAWarning) {
    engine::LogCapture log;
    std::vector<std::string> faults;
    Palette::Parse(R"({"inc": "#000000"})", faults);
    EXPECT_TRUE(faults.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "content/palette.json: unknown key \"inc\" is ignored"), 1);
}

TEST(PaletteTest, TheShippedPaletteIsClean) {
    engine::LogCapture log;
    Palette::Load();
    // A missing file, a faulty colour and a role the reader does not know are all warnings.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
