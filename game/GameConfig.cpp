#include "game/GameConfig.h"

#include <cmath>
#include <filesystem>
#include <set>

#include "platform/core/ContentLocator.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace Quarrytone::Tumblewick {

namespace {

// Thrown inside this file only, to stop at the first fault; Load turns it into its error text.
struct ConfigFault {
    std::string message;
};

// One content file being read: knows its name so that every fault names the file and the key.
class FileScope {
public:
    FileScope(std::string file, engine::JsonDocument document) : file_(std::move(file)), doc_(std::move(document)) {}

    engine::JsonNode Root() const { return doc_.Root(); }

    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        throw ConfigFault{"content/" + file_ + ": \"" + key + "\": " + what};
    }

    // The member `key` of `object` (named `path` in messages); a fault when it is absent.
    engine::JsonNode Required(const engine::JsonNode& object, const std::string& path, std::string_view key) const {
        const engine::JsonNode node = object[key];
        if (node.IsNone()) Fail(path, "is missing");
        return node;
    }

    engine::JsonNode Object(const engine::JsonNode& node, const std::string& path) const {
        if (!node.IsObject()) Fail(path, "must be an object");
        return node;
    }

    engine::JsonNode Array(const engine::JsonNode& node, const std::string& path, std::size_t minimum) const {
        if (!node.IsArray()) Fail(path, "must be a list");
        if (node.Size() < minimum) Fail(path, "must hold at least " + std::to_string(minimum) + " entries");
        return node;
    }

    float Number(const engine::JsonNode& node, const std::string& path, double minimum, double maximum) const {
        if (!node.IsNumber()) Fail(path, "must be a number");
        const double v = node.AsDouble();
        if (!std::isfinite(v) || v < minimum || v > maximum) {
            Fail(path, "must lie between " + Text(minimum) + " and " + Text(maximum) + " (found " + Text(v) + ")");
        }
        return static_cast<float>(v);
    }

    int Integer(const engine::JsonNode& node, const std::string& path, int minimum, int maximum) const {
        if (!node.IsNumber() || node.AsDouble() != std::floor(node.AsDouble())) Fail(path, "must be an integer");
        const double v = node.AsDouble();
        if (v < minimum || v > maximum) {
            Fail(path, "must lie between " + std::to_string(minimum) + " and " + std::to_string(maximum) +
                           " (found " + Text(v) + ")");
        }
        return static_cast<int>(v);
    }

    bool Bool(const engine::JsonNode& node, const std::string& path) const {
        if (!node.IsBool()) Fail(path, "must be true or false");
        return node.AsBool();
    }

    std::string String(const engine::JsonNode& node, const std::string& path) const {
        if (!node.IsString() || node.AsText().empty()) Fail(path, "must be a non-empty text");
        return node.AsText();
    }

    // A content path: relative, without "..", so that it stays inside the content folders.
    std::string ContentPath(const engine::JsonNode& node, const std::string& path) const {
        const std::string text = String(node, path);
        const std::filesystem::path p(text);
        if (p.is_absolute()) Fail(path, "must be a path inside the content folder (found \"" + text + "\")");
        for (const auto& part : p) {
            if (part == "..") Fail(path, "must not leave the content folder (found \"" + text + "\")");
        }
        return text;
    }

    // "#rrggbb" or "#rrggbbaa".
    engine::Rgba Colour(const engine::JsonNode& node, const std::string& path) const {
        const std::string text = node.IsString() ? node.AsText() : std::string();
        const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!shaped) Fail(path, "must be a colour written \"#rrggbb\"");
        auto channel = [&](std::size_t at) { return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f; };
        return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    }

    // Warns about members of `object` outside `known`.
    void WarnUnknown(const engine::JsonNode& object, const std::string& prefix, const std::set<std::string>& known) const {
        for (const std::string& key : object.Keys()) {
            if (!known.count(key)) {
                engine::Log::Warning("content/" + file_ + ": unknown key \"" + prefix + key + "\" is ignored");
            }
        }
    }

private:
    static std::string Text(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    std::string file_;
    engine::JsonDocument doc_;
};

FileScope Open(const GameConfig::Reader& reader, const std::string& file) {
    const std::optional<std::string> text = reader(file);
    if (!text) throw ConfigFault{"content/" + file + ": the file is missing or cannot be read"};
    std::string parseError;
    std::optional<engine::JsonDocument> doc = engine::JsonDocument::Parse(*text, &parseError);
    if (!doc) throw ConfigFault{"content/" + file + ": not valid JSON: " + parseError};
    FileScope scope(file, std::move(*doc));
    scope.Object(scope.Root(), "(root)");
    return scope;
}

void ReadTuning(const FileScope& f, const engine::JsonNode& root, GameTuning& t) {
    const engine::JsonNode tuning = root["tuning"];
    if (tuning.IsNone()) return;  // every value keeps the class default
    f.Object(tuning, "tuning");
    const auto num = [&](const char* key, float& field, double lo, double hi) {
        if (tuning.Has(key)) field = f.Number(tuning[key], std::string("tuning.") + key, lo, hi);
    };
    const auto integer = [&](const char* key, int& field, int lo, int hi) {
        if (tuning.Has(key)) field = f.Integer(tuning[key], std::string("tuning.") + key, lo, hi);
    };
    if (tuning.Has("designAspectRatio")) {
        const engine::JsonNode ratio = f.Array(tuning["designAspectRatio"], "tuning.designAspectRatio", 2);
        t.maze.designAspectRatio = {f.Number(ratio.At(0), "tuning.designAspectRatio[0]", 0.01, 1e4),
                               f.Number(ratio.At(1), "tuning.designAspectRatio[1]", 0.01, 1e4)};
    }
    num("rotationMultiplier", t.rotationMultiplier, -100.0, 100.0);
    num("keyTurnDegreesPerSecond", t.keyTurnDegreesPerSecond, 0.0, 3600.0);
    integer("numLevelsBetweenAds", t.numLevelsBetweenAds, 1, 1000000);
    integer("startingBalls", t.startingBalls, 1, 10000);
    integer("numLevelsTillBallIncrease", t.numLevelsTillBallIncrease, 1, 1000000);
    integer("numBallsToIncrease", t.numBallsToIncrease, 1, 10000);
    integer("maxNumBalls", t.maxNumBalls, 1, 10000);
    num("wallThickness", t.maze.wallThickness, 0.001, 100.0);
    num("wallLength", t.maze.wallLength, 0.001, 100.0);
    num("circleLevelSize", t.maze.circleLevelSize, 0.01, 1000.0);
    num("circleInnerSize", t.maze.circleInnerSize, 0.01, 1000.0);
    num("circleSmoothness", t.maze.circleSmoothness, 0.01, 1000.0);
    num("squareLevelSize", t.maze.squareLevelSize, 0.01, 1000.0);
    num("triangleLevelSize", t.maze.triangleLevelSize, 0.01, 1000.0);
    num("spaceBetweenLevelObjects", t.maze.spaceBetweenLevelObjects, 0.01, 10000.0);
    if (t.maze.circleInnerSize >= t.maze.circleLevelSize) {
        f.Fail("tuning.circleInnerSize", "must be smaller than tuning.circleLevelSize");
    }
    if (t.maxNumBalls < t.startingBalls) f.Fail("tuning.maxNumBalls", "must be at least tuning.startingBalls");
    f.WarnUnknown(tuning, "tuning.",
                  {"designAspectRatio", "rotationMultiplier", "keyTurnDegreesPerSecond", "numLevelsBetweenAds", "startingBalls",
                   "numLevelsTillBallIncrease", "numBallsToIncrease", "maxNumBalls", "wallThickness", "wallLength",
                   "circleLevelSize", "circleInnerSize", "circleSmoothness", "squareLevelSize", "triangleLevelSize",
                   "spaceBetweenLevelObjects"});
}

void ReadBall(const FileScope& f, const engine::JsonNode& root, const GameTuning& t, GameConfig::Ball& b) {
    const engine::JsonNode ball = f.Object(f.Required(root, "ball", "ball"), "ball");
    b.size = f.Number(f.Required(ball, "ball.size", "size"), "ball.size", 0.01, 100.0);
    b.mass = f.Number(f.Required(ball, "ball.mass", "mass"), "ball.mass", 0.0001, 1000.0);
    if (ball.Has("drag")) b.drag = f.Number(ball["drag"], "ball.drag", 0.0, 100.0);
    if (ball.Has("angularDrag")) b.angularDrag = f.Number(ball["angularDrag"], "ball.angularDrag", 0.0, 100.0);
    if (ball.Has("friction")) b.friction = f.Number(ball["friction"], "ball.friction", 0.0, 10.0);
    if (ball.Has("bounciness")) b.bounciness = f.Number(ball["bounciness"], "ball.bounciness", 0.0, 1.0);
    // At least one layer of balls must fit between the walls' front and back faces.
    if (b.size > 2.0f * t.maze.wallLength) f.Fail("ball.size", "must be at most twice tuning.wallLength");
    f.WarnUnknown(ball, "ball.", {"size", "mass", "drag", "angularDrag", "friction", "bounciness"});
}

void ReadColours(const FileScope& f, const engine::JsonNode& root, GameConfig::Colors& c) {
    const engine::JsonNode colours = f.Object(f.Required(root, "colors", "colors"), "colors");
    c.walls = f.Colour(f.Required(colours, "colors.walls", "walls"), "colors.walls");
    if (colours.Has("receptacle")) c.receptacle = f.Colour(colours["receptacle"], "colors.receptacle");
    if (colours.Has("accent")) c.accent = f.Colour(colours["accent"], "colors.accent");
    const engine::JsonNode balls = f.Array(f.Required(colours, "colors.balls", "balls"), "colors.balls", 1);
    c.balls.clear();
    for (std::size_t i = 0; i < balls.Size(); ++i) {
        c.balls.push_back(f.Colour(balls.At(i), "colors.balls[" + std::to_string(i) + "]"));
    }
    f.WarnUnknown(colours, "colors.", {"walls", "balls", "receptacle", "accent"});
}

void ReadLevels(const FileScope& f, std::vector<std::vector<std::string>>& levels) {
    const engine::JsonNode list = f.Array(f.Required(f.Root(), "levels", "levels"), "levels", 1);
    levels.clear();
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const std::string at = "levels[" + std::to_string(i) + "]";
        const engine::JsonNode level = f.Object(list.At(i), at);
        const engine::JsonNode files = f.Array(f.Required(level, at + ".files", "files"), at + ".files", 1);
        std::vector<std::string>& out = levels.emplace_back();
        for (std::size_t k = 0; k < files.Size(); ++k) {
            out.push_back(f.ContentPath(files.At(k), at + ".files[" + std::to_string(k) + "]"));
        }
    }
}

void ReadSounds(const FileScope& f, std::vector<GameConfig::Sound>& sounds) {
    const engine::JsonNode list = f.Array(f.Required(f.Root(), "sounds", "sounds"), "sounds", 0);
    sounds.clear();
    std::set<std::string> ids;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const std::string at = "sounds[" + std::to_string(i) + "]";
        const engine::JsonNode entry = f.Object(list.At(i), at);
        GameConfig::Sound& s = sounds.emplace_back();
        s.id = f.String(f.Required(entry, at + ".id", "id"), at + ".id");
        if (!ids.insert(s.id).second) f.Fail(at + ".id", "repeats the id \"" + s.id + "\"");
        s.clip = f.ContentPath(f.Required(entry, at + ".clip", "clip"), at + ".clip");
        if (entry.Has("type")) {
            const std::string type = f.String(entry["type"], at + ".type");
            if (type != "effect" && type != "music") f.Fail(at + ".type", "must be \"effect\" or \"music\"");
            s.music = type == "music";
        }
        if (entry.Has("volume")) s.volume = f.Number(entry["volume"], at + ".volume", 0.0, 1.0);
        if (entry.Has("playAndLoopOnStart")) s.playAndLoopOnStart = f.Bool(entry["playAndLoopOnStart"], at + ".playAndLoopOnStart");
        f.WarnUnknown(entry, at + ".", {"id", "clip", "type", "volume", "playAndLoopOnStart"});
    }
}

void ReadSkies(const FileScope& f, std::vector<GameConfig::Sky>& skies) {
    const engine::JsonNode list = f.Array(f.Required(f.Root(), "skies", "skies"), "skies", 1);
    skies.clear();
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const std::string at = "skies[" + std::to_string(i) + "]";
        const engine::JsonNode entry = f.Object(list.At(i), at);
        GameConfig::Sky& s = skies.emplace_back();
        s.top = f.Colour(f.Required(entry, at + ".top", "top"), at + ".top");
        s.bottom = f.Colour(f.Required(entry, at + ".bottom", "bottom"), at + ".bottom");
        if (entry.Has("rotation")) s.rotation = f.Number(entry["rotation"], at + ".rotation", -360.0, 360.0);
        f.WarnUnknown(entry, at + ".", {"top", "bottom", "rotation"});
    }
}

}  // namespace

std::optional<GameConfig> GameConfig::Load(const Reader& reader, std::string& error) {
    try {
        GameConfig config;
        const FileScope game = Open(reader, kFileName);
        const engine::JsonNode root = game.Root();
        ReadTuning(game, root, config.tuning);
        ReadBall(game, root, config.tuning, config.ball);
        ReadColours(game, root, config.colors);
        const std::string levelList = game.ContentPath(game.Required(root, "levelList", "levelList"), "levelList");
        const std::string soundList = game.ContentPath(game.Required(root, "soundList", "soundList"), "soundList");
        const std::string skyList = game.ContentPath(game.Required(root, "skyList", "skyList"), "skyList");
        game.WarnUnknown(root, "", {"tuning", "ball", "colors", "levelList", "soundList", "skyList"});

        ReadLevels(Open(reader, levelList), config.levels);
        ReadSounds(Open(reader, soundList), config.sounds);
        ReadSkies(Open(reader, skyList), config.skies);
        error.clear();
        return config;
    } catch (const ConfigFault& fault) {
        error = fault.message;
        return std::nullopt;
    }
}

std::optional<GameConfig> GameConfig::LoadFromContent(std::string& error) {
    const Reader reader = [](const std::string& relativePath) -> std::optional<std::string> {
        const auto path = engine::ContentLocator::Find(relativePath);
        if (!path) return std::nullopt;
        return engine::ReadTextFile(*path);
    };
    return Load(reader, error);
}

}  // namespace Quarrytone::Tumblewick
