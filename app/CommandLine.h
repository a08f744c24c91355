#pragma once
// The executable's command line.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The longest physics step the game accepts, in seconds. Exit triggers catch a ball whatever the
// step (a ball's way through a step is swept against them), and the whole game has been played
// through at this step; a longer one turns the maze too far between two steps for the walls to
// push the balls as a turn should.
inline constexpr float kMaxPhysicsStep = 0.1f;

struct Options {
    std::string scene;            // --scene NAME: the scene to open first (empty: the default)
    bool headless = false;        // --headless: no window, no sound device
    long frames = -1;             // --frames N: stop after N frames (-1: run until quit)
    std::optional<float> frameTime;  // --frame-time SECONDS: fixed frame time instead of the clock
    std::string dataDir;          // --data-dir DIR
    int width = 540;              // --size WxH
    int height = 960;
    bool sizeGiven = false;
    std::string screenshot;       // --screenshot FILE: write the last frame as a PNG
    long autoplayLevels = -1;     // --autoplay LEVELS: play by itself for that many levels
    std::optional<float> physicsStep;  // --physics-step SECONDS: above 0, at most kMaxPhysicsStep
    unsigned seed = 0;            // --seed N
    int multisamples = 4;         // --multisamples N: samples per pixel of the 3D pass (0: none)
    int maxFps = 60;              // --max-fps N: frames a second at most while the clock drives them (0: no cap)
    int idleFps = 30;             // --idle-fps N: the cap once nothing has moved for a few seconds (0: no cap)
    // --safe-area L,T,R,B: a phone's cut-out to lay out around, in pixels from each edge
    std::optional<std::array<int, 4>> safeArea;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // non-empty: the command line is wrong
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// The options and every scene of the scene registry.
std::string UsageText();
// "tumblewick <version>", the project's version.
std::string VersionText();

}  // namespace app
