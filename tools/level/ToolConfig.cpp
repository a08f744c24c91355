#include "tools/level/ToolConfig.h"

#include <fstream>
#include <sstream>

#include "platform/core/Json.h"

namespace Quarrytone::Tumblewick {

namespace {

// Reads `key` of `object` into `out` when present; false (with the message) when it is not a number.
template <class T>
bool ReadNumber(const engine::JsonNode& object, const char* section, const char* key, const std::string& name, T& out,
                std::string* error) {
    const engine::JsonNode node = object[key];
    if (node.IsNone()) return true;
    if (!node.IsNumber()) {
        if (error) *error = name + ": \"" + section + "\".\"" + key + "\" is not a number";
        return false;
    }
    if constexpr (std::is_same_v<T, int>) {
        out = node.AsInt();
    } else {
        out = static_cast<T>(node.AsDouble());
    }
    return true;
}

}  // namespace

std::optional<ToolConfig> ToolConfig::Parse(std::string_view text, const std::string& name, std::string* error) {
    std::string reason;
    const std::optional<engine::JsonDocument> doc = engine::JsonDocument::Parse(text, &reason);
    if (!doc || !doc->Root().IsObject()) {
        if (error) *error = name + ": not a JSON object" + (reason.empty() ? "" : " (" + reason + ")");
        return std::nullopt;
    }
    ToolConfig config;
    const engine::JsonNode tuning = doc->Root()["tuning"];
    if (!tuning.IsNone() && !tuning.IsObject()) {
        if (error) *error = name + ": \"tuning\" is not an object";
        return std::nullopt;
    }
    MazeSettings& m = config.maze;
    const bool ok = ReadNumber(tuning, "tuning", "wallThickness", name, m.wallThickness, error) &&
                    ReadNumber(tuning, "tuning", "wallLength", name, m.wallLength, error) &&
                    ReadNumber(tuning, "tuning", "circleLevelSize", name, m.circleLevelSize, error) &&
                    ReadNumber(tuning, "tuning", "circleInnerSize", name, m.circleInnerSize, error) &&
                    ReadNumber(tuning, "tuning", "circleSmoothness", name, m.circleSmoothness, error) &&
                    ReadNumber(tuning, "tuning", "squareLevelSize", name, m.squareLevelSize, error) &&
                    ReadNumber(tuning, "tuning", "triangleLevelSize", name, m.triangleLevelSize, error) &&
                    ReadNumber(tuning, "tuning", "startingBalls", name, config.startingBalls, error) &&
                    ReadNumber(tuning, "tuning", "maxNumBalls", name, config.maxNumBalls, error) &&
                    ReadNumber(doc->Root()["ball"], "ball", "size", name, config.ballSize, error);
    if (!ok) return std::nullopt;
    if (!(config.ballSize > 0.0f)) {
        if (error) *error = name + ": \"ball\".\"size\" must be above 0";
        return std::nullopt;
    }
    if (!(m.circleSmoothness > 0.0f)) {
        if (error) *error = name + ": \"tuning\".\"circleSmoothness\" must be above 0";
        return std::nullopt;
    }
    return config;
}

std::optional<ToolConfig> ToolConfig::Load(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.string(), error);
}

}  // namespace Quarrytone::Tumblewick
