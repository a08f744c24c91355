/*
 * Copies the few game settings the level tool needs into a ToolConfig, so its other code doesn't
 * depend on GameConfig.
 */
#include "tools/level/ToolConfig.h"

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
    std::string message;
    // The locator gets just this one folder. The message goes into a local string first because
    // the caller's error pointer may be null.
    const std::optional<GameConfig> game = GameConfig::Load(engine::ContentLocator({folder}), message);
    if (!game) {
        if (error) *error = message;
        return std::nullopt;
    }
    return FromGame(*game, folder);
}

}  // namespace Quarrytone::Tumblewick
