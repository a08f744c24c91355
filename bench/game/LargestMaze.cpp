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

}  // namespace

LargestMaze LargestMaze::Find() {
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
            if (pieces > best.pieces) best = {level, k, pieces};
        }
    }
    return best;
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
    nlohmann::json config = nlohmann::json::parse(*text, nullptr, false);
    if (!config.is_object()) return;
    nlohmann::json& ceiling = config["tuning"]["maxNumBalls"];
    if (ceiling.is_number_integer() && ceiling.get<int>() >= balls) return;
    ceiling = balls;
    const std::filesystem::path overlay = folder / "content-overlay";
    std::filesystem::create_directories(overlay);
    std::ofstream(overlay / "game.json") << config.dump(2);
    ::setenv("TUMBLEWICK_CONTENT_DIR", overlay.c_str(), 1);
}

}  // namespace benchscene
