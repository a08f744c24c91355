#include "tools/level/ToolConfig.h"

#include <fstream>
#include <sstream>

#include "game/GameConfig.h"

namespace Quarrytone::Tumblewick {

ToolConfig ToolConfig::FromGame(const GameConfig& game, std::filesystem::path folder) {
    ToolConfig config;
    config.tuning = game.tuning;
    config.ballSize = game.ball.size;
    config.levels = game.levels;
    config.contentFolder = std::move(folder);
    return config;
}

std::optional<ToolConfig> ToolConfig::Load(const std::filesystem::path& folder, std::string* error) {
    const GameConfig::Reader reader = [&folder](const std::string& relativePath) -> std::optional<std::string> {
        std::ifstream in(folder / relativePath, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    std::string message;
    const std::optional<GameConfig> game = GameConfig::Load(reader, message);
    if (!game) {
        if (error) *error = message;
        return std::nullopt;
    }
    return FromGame(*game, folder);
}

}  // namespace Quarrytone::Tumblewick
