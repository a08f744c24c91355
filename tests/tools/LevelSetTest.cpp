// The game's level set as shipped in content/: read through the game's configuration reader, at
// least 30 levels of 1 to 4 level objects mixing all three maze kinds, and every level file
// passing the level tool's check with the configuration's tuning values.

#include <gtest/gtest.h>

#include <set>

#include "level/LevelData.h"
#include "tools/level/LevelChecker.h"

namespace {

using Quarrytone::Tumblewick::LevelChecker;
using Quarrytone::Tumblewick::LevelData;
using Quarrytone::Tumblewick::LevelReport;
using Quarrytone::Tumblewick::ToolConfig;

TEST(LevelSetTest, EveryLevelFileOfTheListPassesTheCheck) {
    std::string error;
    const std::optional<ToolConfig> config = ToolConfig::Load(TW_CONTENT_DIR, &error);
    ASSERT_TRUE(config) << error;
    EXPECT_GE(config->levels.size(), 30u);
    EXPECT_GE(config->MostBalls(), 150);

    const LevelChecker checker(*config);
    std::set<std::string> kinds;
    for (std::size_t i = 0; i < config->levels.size(); ++i) {
        const auto& files = config->levels[i];
        EXPECT_GE(files.size(), 1u) << "level " << i + 1;
        EXPECT_LE(files.size(), 4u) << "level " << i + 1;
        for (const std::string& file : files) {
            const LevelReport report = checker.CheckPath(config->contentFolder / file);
            EXPECT_TRUE(report.Passed()) << LevelChecker::Format(report);
            kinds.insert(report.kind);
        }
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"circle", "square", "triangle"}));
}

}  // namespace
