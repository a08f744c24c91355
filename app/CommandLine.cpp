/*
 * Turns the argument strings into an Options value and builds the help and version texts.
 * ParseCommandLine walks the arguments once from left to right, hands the values that need
 * converting to the small parsers above it, and stops at the first error. The options are then
 * only partly filled in, so a caller must look at the error text before using them. The help text
 * takes its scene list from the scene registry, so a newly registered scene appears there without
 * an edit here.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/SceneRegistry.h"

namespace app {

namespace {
// Accepts the text only if the number uses up all of it: "12x" stops at the x and fails, though
// out already holds 12. Empty text, a leading space or plus sign, and a number too large for a
// long fail too. A minus sign passes, so callers check the range themselves.
bool ParseLong(const std::string& text, long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// std::stof throws when there is no number or it is out of range, and the catch turns both into
// false. It also reads "inf" and "nan", which the isfinite test refuses; a NaN would otherwise
// slip through the callers' range comparisons, since each of those is false for it.
bool ParseFloat(const std::string& text, float& out) {
    try {
        std::size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// Four whole numbers of pixels, 0 to 16384, separated by commas: "0,96,0,0".
bool ParseInsets(const std::string& text, std::array<int, 4>& out) {
    std::size_t start = 0;
    for (std::size_t k = 0; k < out.size(); ++k) {
        const std::size_t comma = text.find(',', start);
        const bool last = k + 1 == out.size();
        // The first three numbers must be followed by a comma and the fourth must not. So "1,2,3"
        // fails at the third number and "1,2,3,4,5" at the fourth.
        if ((comma == std::string::npos) != last) return false;
        long value = 0;
        if (!ParseLong(text.substr(start, last ? std::string::npos : comma - start), value) || value < 0 || value > 16384) {
            return false;
        }
        out[k] = static_cast<int>(value);
        start = comma + 1;
    }
    return true;
}

// Splits at the first x, so "540x960x2" fails because "960x2" is not a whole number. Width and
// height are written only after both halves pass, which leaves the defaults alone on failure.
bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    long lw = 0, lh = 0;
    if (!ParseLong(text.substr(0, x), lw) || !ParseLong(text.substr(x + 1), lh)) return false;
    if (lw < 1 || lh < 1 || lw > 16384 || lh > 16384) return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}
}  // namespace

std::string UsageText() {
    std::string text =
        "Usage: tumblewick [options]\n"
        "  --scene NAME          scene to open first (see below)\n"
        "  --headless            no window and no sound device\n"
        "  --frames N            stop after N frames\n"
        "  --frame-time SECONDS  fixed frame time instead of the clock (no frame cap)\n"
        "  --data-dir DIR        folder for the save and preference files\n"
        "  --size WxH            window or headless screen size in pixels (default 540x960)\n"
        "  --screenshot FILE     with --frames: write the last frame as a PNG\n"
        "  --autoplay LEVELS     play by itself for that many levels, then stop\n"
        "  --physics-step SECONDS  physics step, at most 0.1 (default 1/120)\n"
        "  --seed N              random seed\n"
        "  --multisamples N      samples per pixel of the 3D pass, 0 to 16 (default 4; 0: none)\n"
        "  --max-fps N           frames a second at most while anything moves (default 60; 0: no cap)\n"
        "  --idle-fps N          frames a second at most once nothing has moved for a few seconds\n"
        "                        (default 30; 0: no cap)\n"
        "  --safe-area L,T,R,B   lay the controls out around a phone's display cut-out of\n"
        "                        that many pixels from the left, top, right and bottom edges\n"
        "  --version             the game's version\n"
        "  --help                this text\n"
        "Scenes:\n";
    for (const SceneEntry& scene : SceneCatalogue()) {
        std::string name = "  " + scene.name;
        // Pads the name to column 24, where the option descriptions above start as well. A name
        // too long for that still gets one space before its description.
        name.resize(std::max<std::size_t>(name.size() + 1, 24), ' ');
        text += name + scene.description + "\n";
    }
    return text;
}

std::string VersionText() { return std::string("tumblewick ") + TW_VERSION + "\n"; }

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value, whatever it looks like: "--scene --headless" asks
        // for a scene called "--headless". Advancing i here keeps the loop from reading the value
        // as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = "missing value for " + a;
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--scene") {
            if (!value(o.scene)) break;
            if (o.scene.empty()) result.error = "empty scene name";
        } else if (a == "--frames") {
            if (!value(v)) break;
            // Negative counts are refused because -1 in Options means running until quit; 0 is
            // accepted.
            if (!ParseLong(v, o.frames) || o.frames < 0) result.error = "bad value for --frames: " + v;
        } else if (a == "--frame-time") {
            if (!value(v)) break;
            float f = 0;
            if (!ParseFloat(v, f) || f < 0.0f) result.error = "bad value for --frame-time: " + v;
            // Stored even when the check failed, which does no harm because the error ends the
            // loop below.
            o.frameTime = f;
        } else if (a == "--physics-step") {
            if (!value(v)) break;
            float f = 0;
            if (!ParseFloat(v, f) || f <= 0.0f || f > kMaxPhysicsStep) {
                result.error = "bad value for --physics-step: " + v + " (more than 0, at most 0.1 seconds)";
            }
            o.physicsStep = f;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) break;
            if (o.dataDir.empty()) result.error = "empty data folder";
        } else if (a == "--size") {
            if (!value(v)) break;
            if (!ParseSize(v, o.width, o.height)) result.error = "bad value for --size: " + v;
            o.sizeGiven = true;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) break;
        } else if (a == "--autoplay") {
            if (!value(v)) break;
            if (!ParseLong(v, o.autoplayLevels) || o.autoplayLevels < 1) result.error = "bad value for --autoplay: " + v;
        } else if (a == "--seed") {
            if (!value(v)) break;
            long s = 0;
            if (!ParseLong(v, s) || s < 0 || s > 0xffffffffL) result.error = "bad value for --seed: " + v;
            o.seed = static_cast<unsigned>(s);
        } else if (a == "--multisamples") {
            if (!value(v)) break;
            long n = 0;
            if (!ParseLong(v, n) || n < 0 || n > 16) result.error = "bad value for --multisamples: " + v;
            o.multisamples = static_cast<int>(n);
        } else if (a == "--max-fps" || a == "--idle-fps") {
            if (!value(v)) break;
            long n = 0;
            if (!ParseLong(v, n) || n < 0 || n > 1000) result.error = "bad value for " + a + ": " + v + " (0 to 1000)";
            (a == "--max-fps" ? o.maxFps : o.idleFps) = static_cast<int>(n);
        } else if (a == "--safe-area") {
            if (!value(v)) break;
            std::array<int, 4> insets{};
            if (!ParseInsets(v, insets)) result.error = "bad value for --safe-area: " + v + " (four pixel counts: L,T,R,B)";
            o.safeArea = insets;
        } else {
            result.error = "unknown option " + a;
        }
        // Also reached after --help and --version, which do not end the loop, so a later mistake
        // is still reported.
        if (!result.error.empty()) break;
    }
    return result;
}

}  // namespace app
