/*
 * Finds the level object with the most nodes named "wall-piece" by starting each level in a test
 * game and walking the node trees. The winning indices then go into a save file, so the search and
 * the benchmarked game can be separate runs.
 */
#include "bench/game/LargestMaze.h"

#include <fstream>

#include "tests/game/MainSceneFixture.h"

namespace benchscene {

namespace {

int WallPieces(const engine::Node& node) {
    int n = node.Name() == "wall-piece" ? 1 : 0;
    for (const engine::Node* child : node.Children()) n += WallPieces(*child);
    return n;
}

}  // namespace

LargestMaze LargestMaze::Find() {
    // Declared before the game so that it is destroyed after it: the folder outlives its user.
    testsupport::TempDir dir;
    LargestMaze best;
    testsupport::GameRun run(dir.Path());
    run.Open();
    auto& game = run.Game();
    for (int level = 0; level < static_cast<int>(game.levelInfos.size()); ++level) {
        game.Clear();
        game.StartLevel(level, 0, 1);
        run.Frames(1);
        for (int k = 0; k < static_cast<int>(game.activeLevelObjs.size()); ++k) {
            const int pieces = WallPieces(*game.activeLevelObjs[static_cast<std::size_t>(k)].mainLevelObject.Get());
            // Strictly greater, so the first of several equal objects wins.
            if (pieces > best.pieces) best = {level, k, pieces};
        }
    }
    return best;
}

void LargestMaze::WriteSave(const std::filesystem::path& folder, int balls) const {
    std::ofstream(folder / "save.json") << "{\"game\":{\"activeLevelIndex\":" << level << ",\"activeLevelObjIndex\":" << object
                                        << ",\"numSpheresTotal\":" << balls
                                        << ",\"numSpheresOut\":0,\"score\":0,\"numLevelsLeftTillBallIncrease\":10}}";
}

}  // namespace benchscene
