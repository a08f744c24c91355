/*
 * Picks a level object by playing through the level set once and counting wall nodes, then writes
 * the files that make a later game start there. Both finders share Search and differ only in the
 * comparison they hand it. The result feeds WriteSave, which must run before the game that is to
 * load the save is opened, since it also sets an environment variable for the process.
 */
#include "bench/game/LargestMaze.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/ContentLocator.h"

#include "tests/game/MainSceneFixture.h"

namespace benchscene {

namespace {

int WallPieces(const engine::Node& node) {
    int n = node.Name() == "wall-piece" ? 1 : 0;
    for (const engine::Node* child : node.Children()) n += WallPieces(*child);
    return n;
}

// Builds every level once, headless, and keeps the level object with the most pieces of the
// level that `better` prefers, given (its largest maze's pieces, its pieces in all, the same two
// of the best level so far).
template <class Better>
LargestMaze Search(Better&& better) {
    // Declared before the run, so the folder outlives it: locals are destroyed in reverse order.
    testsupport::TempDir dir;
    LargestMaze best;
    int bestLevelPieces = 0;
    testsupport::GameRun run(dir.Path());
    run.Open();
    auto& game = run.Game();
    for (int level = 0; level < static_cast<int>(game.levelInfos.size()); ++level) {
        game.Clear();
        game.StartLevel(level, 0, 1);
        run.Frames(1);
        LargestMaze inLevel{level, 0, 0};
        int levelPieces = 0;
        for (int k = 0; k < static_cast<int>(game.activeLevelObjs.size()); ++k) {
            const int pieces = WallPieces(*game.activeLevelObjs[static_cast<std::size_t>(k)].mainLevelObject.Get());
            levelPieces += pieces;
            // Strictly greater, so the first of equal mazes wins and a level without wall pieces
            // keeps object 0.
            if (pieces > inLevel.pieces) inLevel = {level, k, pieces};
        }
        // With mazes of 40 and 30 pieces in one level and a single 50 in the next, Find moves on
        // to the second (50 > 40), while FindLargestLevel stays with the first (70 against 50).
        if (better(inLevel.pieces, levelPieces, best.pieces, bestLevelPieces)) {
            best = inLevel;
            bestLevelPieces = levelPieces;
        }
    }
    return best;
}

}  // namespace

LargestMaze LargestMaze::Find() {
    return Search([](int maze, int, int bestMaze, int) { return maze > bestMaze; });
}

LargestMaze LargestMaze::FindLargestLevel() {
    return Search([](int, int level, int, int bestLevel) { return level > bestLevel; });
}

void LargestMaze::WriteSave(const std::filesystem::path& folder, int balls) const {
    RaiseBallCeiling(folder, balls);
    std::ofstream(folder / "save.json") << "{\"game\":{\"activeLevelIndex\":" << level << ",\"activeLevelObjIndex\":" << object
                                        << ",\"numSpheresTotal\":" << balls
                                        << ",\"numSpheresOut\":0,\"score\":0,\"numLevelsLeftTillBallIncrease\":10}}";
}

void LargestMaze::RaiseBallCeiling(const std::filesystem::path& folder, int balls) {
    const std::optional<std::string> text = engine::ContentLocator().Read("game.json");
    if (!text) return;
    // With exceptions off, malformed text gives a discarded value, which the object check below
    // turns away.
    nlohmann::json config = nlohmann::json::parse(*text, nullptr, false);
    if (!config.is_object()) return;
    // Indexing creates a missing key as null, which fails the integer test below and so gets the
    // new ceiling.
    nlohmann::json& ceiling = config["tuning"]["maxNumBalls"];
    if (ceiling.is_number_integer() && ceiling.get<int>() >= balls) return;
    ceiling = balls;
    const std::filesystem::path overlay = folder / "content-overlay";
    std::filesystem::create_directories(overlay);
    std::ofstream(overlay / "game.json") << config.dump(2);
    ::setenv("TUMBLEWICK_CONTENT_DIR", overlay.c_str(), 1);
}

}  // namespace benchscene
