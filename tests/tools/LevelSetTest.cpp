// The game's level set as shipped in content/: read through the game's configuration reader, at
// least 30 levels of 1 to 4 level objects mixing all three maze kinds, every level file passing
// the level tool's check with the configuration's tuning values, and the exits the game marks
// (found from the built pieces) matching the ways out the level tool finds from the file.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "level/ExitOpenings.h"
#include "level/LevelData.h"
#include "level/MazeOutline.h"
#include "level/TriangleMazeGeometry.h"
#include "tools/level/LevelChecker.h"
#include "tools/level/MazeModel.h"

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

TEST(LevelSetTest, EveryWayOutTheToolFindsIsAnExitTheGameMarksAndNoOther) {
    using Quarrytone::Tumblewick::ExitOpening;
    using Quarrytone::Tumblewick::ExitOpenings;
    using Quarrytone::Tumblewick::LevelFile;
    using Quarrytone::Tumblewick::MazeModel;
    using Quarrytone::Tumblewick::MazeOutline;
    using Quarrytone::Tumblewick::WallCorners;
    std::string error;
    const std::optional<ToolConfig> config = ToolConfig::Load(TW_CONTENT_DIR, &error);
    ASSERT_TRUE(config) << error;
    const auto& settings = config->tuning.maze;
    std::set<std::string> seen;
    int exits = 0;
    for (const auto& files : config->levels) {
        for (const std::string& file : files) {
            if (!seen.insert(file).second) continue;
            SCOPED_TRACE(file);
            std::ifstream in(config->contentFolder / file);
            std::stringstream text;
            text << in.rdbuf();
            LevelData level(LevelFile::FromText(file, text.str()));
            const std::optional<MazeModel> model = MazeModel::Build(level, settings, &error);
            ASSERT_TRUE(model) << error;
            // The tool's outlines are in the maze node's frame; the game's line in the walls' own.
            engine::Vec2 offset(0.0f);
            if (model->Kind() == LevelData::Type::Triangle) {
                offset = engine::Vec2(Quarrytone::Tumblewick::TriangleMazeGeometry::ContainerOffset(
                    Quarrytone::Tumblewick::TriangleMazeGeometry::MakeFrame(settings.triangleLevelSize)));
            }
            std::vector<WallCorners> built;
            for (const MazeModel::Quad& q : model->BuiltPieces()) {
                WallCorners c;
                for (std::size_t k = 0; k < 4; ++k) {
                    c[k] = engine::Vec3(q[k] - offset, -settings.wallLength);
                    c[k + 4] = engine::Vec3(q[k] - offset, settings.wallLength);
                }
                built.push_back(c);
            }
            const std::vector<ExitOpening> openings = ExitOpenings::Find(MazeOutline::Of(model->Kind(), settings), built);
            // Every piece of every way out lies across one opening...
            std::vector<int> hits(openings.size(), 0);
            for (const MazeModel::Wall* wall : model->Exits()) {
                ++exits;
                for (const MazeModel::Quad& q : wall->pieces) {
                    const engine::Vec2 centre = (q[0] + q[1] + q[2] + q[3]) * 0.25f - offset;
                    bool across = false;
                    for (std::size_t o = 0; o < openings.size(); ++o) {
                        for (const engine::Vec2& p : openings[o].path) {
                            if (glm::length(p - centre) < 0.3f) {
                                across = true;
                                ++hits[o];
                                break;
                            }
                        }
                    }
                    EXPECT_TRUE(across) << model->DescribeBorderWall(*wall);
                }
            }
            // ...and every opening is one of them.
            for (std::size_t o = 0; o < openings.size(); ++o) {
                EXPECT_GT(hits[o], 0) << "opening at (" << openings[o].centre.x << ", " << openings[o].centre.y << ")";
            }
        }
    }
    EXPECT_GT(exits, 73);  // every file has at least one way out, most more
}

}  // namespace
