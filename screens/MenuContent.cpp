#include "screens/MenuContent.h"

#include <cctype>

#include "platform/core/ContentLocator.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace {

// Reads the members of one file with error texts naming the file and the dotted key.
class Reader {
public:
    Reader(std::string_view fileName, std::vector<std::string>& errors) : file_(fileName), errors_(errors) {}

    void Fail(const std::string& key, const std::string& what) { errors_.push_back(file_ + ": " + key + " " + what); }

    void Text(const engine::JsonNode& parent, const std::string& prefix, std::string_view key, std::string& out) {
        const engine::JsonNode node = parent[key];
        if (node.IsNone()) return;
        if (!node.IsString()) return Fail(prefix + std::string(key), "must be a text");
        out = node.AsText();
    }

    void Number(const engine::JsonNode& parent, const std::string& prefix, std::string_view key, float& out,
                float minimum) {
        const engine::JsonNode node = parent[key];
        if (node.IsNone()) return;
        if (!node.IsNumber()) return Fail(prefix + std::string(key), "must be a number");
        const double value = node.AsDouble();
        if (value < minimum) return Fail(prefix + std::string(key), "must be at least " + std::to_string(minimum));
        out = static_cast<float>(value);
    }

    std::optional<engine::Rgba> Colour(const engine::JsonNode& node, const std::string& key) {
        std::optional<engine::Rgba> c;
        if (node.IsString()) c = MenuContent::ParseColour(node.AsText());
        if (!c) Fail(key, "must be a colour text \"#RRGGBB\" or \"#RRGGBBAA\"");
        return c;
    }

private:
    std::string file_;
    std::vector<std::string>& errors_;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<engine::Rgba> MenuContent::ParseColour(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = HexDigit(text[i + 1]);
        const int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return engine::Rgba(channels[0], channels[1], channels[2], channels[3]);
}

MenuContent MenuContent::Parse(std::string_view text, std::string_view fileName, std::vector<std::string>& errors) {
    MenuContent content;
    Reader read(fileName, errors);
    std::string parseError;
    const auto doc = engine::JsonDocument::Parse(text, &parseError);
    if (!doc || !doc->Root().IsObject()) {
        read.Fail("(document)", doc ? "must be a JSON object" : "is not valid JSON: " + parseError);
        return content;
    }
    const engine::JsonNode root = doc->Root();

    const engine::JsonNode app = root["appInfo"];
    read.Text(app, "appInfo.", "APP_NAME", content.appName);
    read.Text(app, "appInfo.", "MORE_GAME", content.moreGame);
    read.Text(app, "appInfo.", "RATE_US", content.rateUs);
    read.Text(app, "appInfo.", "SHARE_TEXT", content.shareText);

    const engine::JsonNode share = root["shareAndRate"];
    read.Text(share, "shareAndRate.", "subject", content.shareSubject);
    read.Text(share, "shareAndRate.", "body", content.shareBody);
    read.Text(share, "shareAndRate.", "rateLink", content.shareRateLink);

    const engine::JsonNode backdrop = root["colorBackground"];
    read.Number(backdrop, "colorBackground.", "startDelay", content.startDelay, 0.0f);
    read.Number(backdrop, "colorBackground.", "phaseDuration", content.phaseDuration, 0.0f);
    read.Number(backdrop, "colorBackground.", "stayDuration", content.stayDuration, 0.0f);
    std::string paletteName;
    read.Text(backdrop, "colorBackground.", "palette", paletteName);
    if (!paletteName.empty()) {
        const std::string key = "palettes." + paletteName;
        const engine::JsonNode list = root["palettes"][paletteName];
        if (!list.IsArray()) {
            read.Fail(key, "must be a list of colours (named by colorBackground.palette)");
        } else {
            std::vector<engine::Rgba> colours;
            bool ok = true;
            for (std::size_t i = 0; i < list.Size(); ++i) {
                auto c = read.Colour(list.At(i), key + "[" + std::to_string(i) + "]");
                if (c) colours.push_back(*c);
                ok = ok && c.has_value();
            }
            if (ok && colours.size() < 2) {
                read.Fail(key, "needs at least two colours");
            } else if (ok) {
                content.palette = std::move(colours);
            }
        }
    }

    const engine::JsonNode skies = root["skies"];
    if (!skies.IsNone()) {
        std::vector<MenuSky> parsed;
        bool ok = skies.IsArray() && skies.Size() > 0;
        if (!ok) read.Fail("skies", "must be a non-empty list of skies");
        for (std::size_t i = 0; ok && i < skies.Size(); ++i) {
            const std::string key = "skies[" + std::to_string(i) + "]";
            const engine::JsonNode entry = skies.At(i);
            MenuSky sky;
            sky.name = entry["name"].AsText();
            auto top = read.Colour(entry["top"], key + ".top");
            auto bottom = read.Colour(entry["bottom"], key + ".bottom");
            if (!top || !bottom) {
                ok = false;
                break;
            }
            sky.top = *top;
            sky.bottom = *bottom;
            parsed.push_back(std::move(sky));
        }
        if (ok) content.skies = std::move(parsed);
    }
    read.Number(root, "", "skyRotationPerSecond", content.skyRotationPerSecond, -1e6f);
    read.Number(root, "", "spinSpeed", content.spinSpeed, -1e6f);
    return content;
}

MenuContent MenuContent::Load() {
    const auto text = engine::ContentLocator::ReadText(kFileName);
    if (!text) return MenuContent{};  // ReadText named the missing file
    std::vector<std::string> errors;
    MenuContent content = Parse(*text, kFileName, errors);
    for (const std::string& e : errors) engine::Log::Error(e + "; its default is used.");
    return content;
}
