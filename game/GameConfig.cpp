/*
 * Loads the game's settings from its content files into one GameConfig that starts out with
 * defaults. The main file gives the tuning, ball and colours and names the level, sound and sky
 * lists. Faults in the main file or the level list end the load, and their texts are gathered into
 * one error. The sound and sky lists are read only after both have passed, and faults there leave
 * defaults in place. Each Read function takes the reader that collects faults for its file and
 * fills its part of the config.
 */
#include "game/GameConfig.h"

#include <set>

#include "framework/ContentReader.h"

namespace Quarrytone::Tumblewick {

namespace {

using Need = ContentReader::Need;
constexpr Need kRequired = Need::Required;

// The tuning values, each under its GameTuning name, over the defaults.
void ReadTuning(ContentReader& f, const ContentValue& tuning, GameTuning& t) {
    if (!f.Object(tuning)) return;  // absent: every value keeps its default
    // Remembered so that the check further down looks only at faults from this section and not at
    // earlier ones of the same file.
    const std::size_t faultsBefore = f.FaultCount();
    const ContentValue ratio = tuning["designAspectRatio"];
    // The ratio may be left out, but when given it needs exactly two numbers.
    if (f.List(ratio, 2, 2)) {
        f.Number(ratio.At(0), t.maze.designAspectRatio.x, 0.01, 1e4, kRequired);
        f.Number(ratio.At(1), t.maze.designAspectRatio.y, 0.01, 1e4, kRequired);
    }
    f.Number(tuning["rotationMultiplier"], t.rotationMultiplier, -100.0, 100.0);
    f.Number(tuning["keyTurnDegreesPerSecond"], t.keyTurnDegreesPerSecond, 0.0, 3600.0);
    f.Integer(tuning["numLevelsBetweenAds"], t.numLevelsBetweenAds, 1, 1000000);
    f.Integer(tuning["startingBalls"], t.startingBalls, 1, 10000);
    f.Integer(tuning["numLevelsTillBallIncrease"], t.numLevelsTillBallIncrease, 1, 1000000);
    f.Integer(tuning["numBallsToIncrease"], t.numBallsToIncrease, 1, 10000);
    f.Integer(tuning["maxNumBalls"], t.maxNumBalls, 1, 10000);
    f.Number(tuning["wallThickness"], t.maze.wallThickness, 0.001, 100.0);
    f.Number(tuning["wallLength"], t.maze.wallLength, 0.001, 100.0);
    f.Number(tuning["circleLevelSize"], t.maze.circleLevelSize, 0.01, 1000.0);
    f.Number(tuning["circleInnerSize"], t.maze.circleInnerSize, 0.01, 1000.0);
    f.Number(tuning["circleSmoothness"], t.maze.circleSmoothness, 0.01, 1000.0);
    f.Number(tuning["squareLevelSize"], t.maze.squareLevelSize, 0.01, 1000.0);
    f.Number(tuning["triangleLevelSize"], t.maze.triangleLevelSize, 0.01, 1000.0);
    f.Number(tuning["spaceBetweenLevelObjects"], t.maze.spaceBetweenLevelObjects, 0.01, 10000.0);
    // Limits between two values, checked when every value read well (so no fault shows twice).
    if (f.FaultCount() == faultsBefore) {
        // The merged values are compared, so a key left out takes part with its default. Equal
        // sizes are refused too, since the inner size must be strictly smaller.
        if (t.maze.circleInnerSize >= t.maze.circleLevelSize) {
            f.Fault(tuning["circleInnerSize"], "less than tuning.circleLevelSize");
        }
        // Equal counts pass: 10 starting balls with a maximum of 10 is allowed, a maximum of 9 is
        // not.
        if (t.maxNumBalls < t.startingBalls) f.Fault(tuning["maxNumBalls"], "at least tuning.startingBalls");
    }
    f.WarnUnknownKeys(tuning, {"designAspectRatio", "rotationMultiplier", "keyTurnDegreesPerSecond", "numLevelsBetweenAds", "startingBalls",
                               "numLevelsTillBallIncrease", "numBallsToIncrease", "maxNumBalls", "wallThickness",
                               "wallLength", "circleLevelSize", "circleInnerSize", "circleSmoothness",
                               "squareLevelSize", "triangleLevelSize", "spaceBetweenLevelObjects"});
}

// Needs the tuning to have been read already, because the size limit depends on its wallLength.
// The section itself, the size and the mass are required; the other values keep their defaults
// when absent.
void ReadBall(ContentReader& f, const ContentValue& ball, const GameTuning& t, GameConfig::Ball& b) {
    if (!f.Object(ball, kRequired)) return;
    const bool sized = f.Number(ball["size"], b.size, 0.01, 100.0, kRequired);
    f.Number(ball["mass"], b.mass, 0.0001, 1000.0, kRequired);
    f.Number(ball["drag"], b.drag, 0.0, 100.0);
    f.Number(ball["angularDrag"], b.angularDrag, 0.0, 100.0);
    f.Number(ball["friction"], b.friction, 0.0, 10.0);
    // With a wallLength of 0.5 the largest ball size is 1.0. The check is skipped when the size
    // did not read well, so that one mistake is not reported twice.
    f.Number(ball["bounciness"], b.bounciness, 0.0, 1.0);
    // At least one layer of balls must fit between the walls' front and back faces.
    if (sized && b.size > 2.0f * t.maze.wallLength) f.Fault(ball["size"], "at most twice tuning.wallLength");
    f.WarnUnknownKeys(ball, {"size", "mass", "drag", "angularDrag", "friction", "bounciness"});
}

// Only the wall colour and the list of ball colours are required. The remaining colours keep their
// defaults when absent.
void ReadColours(ContentReader& f, const ContentValue& colours, GameConfig::Colors& c) {
    if (!f.Object(colours, kRequired)) return;
    f.Colour(colours["walls"], c.walls, kRequired);
    f.Colour(colours["receptacle"], c.receptacle);
    f.Colour(colours["backPlate"], c.backPlate);
    f.Colour(colours["exits"], c.exits);
    const ContentValue balls = colours["balls"];
    if (f.List(balls, 1, std::numeric_limits<std::size_t>::max(), kRequired)) {
        // The list takes its full length first, so every c.balls[i] exists before a colour is read
        // into it.
        c.balls.assign(balls.Size(), engine::Rgba{});
        for (std::size_t i = 0; i < balls.Size(); ++i) f.Colour(balls.At(i), c.balls[i], kRequired);
    }
    f.WarnUnknownKeys(colours, {"walls", "balls", "receptacle", "backPlate", "exits"});
}

// Fills one inner list of file names per level, in file order. A level must name at least one
// file, and the list must hold at least one level.
void ReadLevels(ContentReader& f, const ContentValue& root, std::vector<std::vector<std::string>>& levels) {
    const ContentValue list = root["levels"];
    if (!f.List(list, 1, std::numeric_limits<std::size_t>::max(), kRequired)) return;
    // Sized up front so that levels[i] stays matched to entry i even when an earlier entry is
    // faulty and skipped.
    levels.assign(list.Size(), {});
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const ContentValue level = list.At(i);
        // Goes on with the next level instead of returning, so one load reports the faults of all
        // levels.
        if (!f.Object(level, kRequired)) continue;
        const ContentValue files = level["files"];
        if (f.List(files, 1, std::numeric_limits<std::size_t>::max(), kRequired)) {
            levels[i].assign(files.Size(), {});
            for (std::size_t k = 0; k < files.Size(); ++k) f.FileReference(files.At(k), levels[i][k], kRequired);
        }
        f.WarnUnknownKeys(level, {"files"});
    }
    f.WarnUnknownKeys(root, {"levels"});
}

// A sound without a usable id or clip is left out; a faulty optional value keeps its default.
void ReadSounds(ContentReader& f, const ContentValue& root, std::vector<GameConfig::Sound>& sounds) {
    const ContentValue list = root["sounds"];
    // Done before the list is checked, so unknown keys are reported even when the list is missing
    // or faulty.
    f.WarnUnknownKeys(root, {"sounds"});
    // The list must be there but may be empty, which gives a game without sounds.
    if (!f.List(list, 0, std::numeric_limits<std::size_t>::max(), kRequired)) return;
    std::set<std::string> ids;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const ContentValue entry = list.At(i);
        if (!f.Object(entry, kRequired)) continue;
        GameConfig::Sound s;
        bool usable = f.Text(entry["id"], s.id, kRequired, true);
        // The insert reports false for an id already in the set, so the first sound with an id
        // keeps it. Testing usable first keeps an unreadable id out of the set.
        if (usable && !ids.insert(s.id).second) {
            f.Fault(entry["id"], "an id that no other sound has");
            usable = false;
        }
        // A clip that is missing is the audio system's to report when it loads the clip; the
        // generated clips are not in every content folder the level tool reads.
        usable = f.FileReference(entry["clip"], s.clip, kRequired, false) && usable;
        std::string type;
        // The flag changes only when a type was read; otherwise the sound keeps its default kind.
        if (f.Choice(entry["type"], type, {"effect", "music"})) s.music = type == "music";
        f.Number(entry["volume"], s.volume, 0.0, 1.0);
        f.Boolean(entry["playAndLoopOnStart"], s.playAndLoopOnStart);
        f.Boolean(entry["followsGameTime"], s.followsGameTime);
        const ContentValue steps = entry["pitchSteps"];
        if (f.List(steps, 0, 32)) {
            // Read into a separate list and taken over only when each step is good, because
            // dropping a single step would shift the pitch of those after it.
            std::vector<float> read(steps.Size(), 0.0f);
            bool whole = true;
            // Number stands before whole so that it still runs after a bad step; the other way
            // round, later faults would go unreported.
            for (std::size_t k = 0; k < steps.Size(); ++k) whole = f.Number(steps.At(k), read[k], -36.0, 36.0, kRequired) && whole;
            if (whole) s.pitchSteps = std::move(read);
        }
        f.Integer(entry["maxVoices"], s.maxVoices, 0, 64);
        f.WarnUnknownKeys(entry, {"id", "clip", "type", "volume", "playAndLoopOnStart", "followsGameTime", "pitchSteps", "maxVoices"});
        // Checked at the very end, so a sound that will be left out still has its other faults
        // reported.
        if (usable) sounds.push_back(std::move(s));
    }
}

// A sky with a faulty colour is left out; with none left the default sky stays.
void ReadSkies(ContentReader& f, const ContentValue& root, std::vector<GameConfig::Sky>& skies) {
    const ContentValue list = root["skies"];
    f.WarnUnknownKeys(root, {"skies"});
    if (!f.List(list, 1, std::numeric_limits<std::size_t>::max(), kRequired)) return;
    // Collected apart from the config so that the default skies are still there if no entry proves
    // usable.
    std::vector<GameConfig::Sky> read;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const ContentValue entry = list.At(i);
        if (!f.Object(entry, kRequired)) continue;
        GameConfig::Sky s;
        // Both colours are read before either result is tested, so a sky with two bad colours
        // reports both.
        const bool top = f.Colour(entry["top"], s.top, kRequired);
        const bool bottom = f.Colour(entry["bottom"], s.bottom, kRequired);
        f.Number(entry["rotation"], s.rotation, -360.0, 360.0);
        f.WarnUnknownKeys(entry, {"top", "bottom", "rotation"});
        if (top && bottom) read.push_back(s);
    }
    // Replaces the defaults as a whole; skies from the file are never mixed with them.
    if (!read.empty()) skies = std::move(read);
}

// Puts a line break only between blocks, so the joined error has no blank first line when one file
// had no faults.
void AppendLines(std::string& to, const std::string& lines) {
    if (lines.empty()) return;
    if (!to.empty()) to += "\n";
    to += lines;
}

}  // namespace

std::optional<GameConfig> GameConfig::Load(const engine::ContentLocator& content, std::string& error) {
    GameConfig config;
    // Emptied first because the fault texts are appended to it, and text from an earlier load
    // would otherwise stay in front.
    error.clear();

    // The files the game cannot run without: every fault of both goes into one error.
    ContentReader game(kFileName, ContentPolicy::StopTheGame, content);
    std::string levelList, soundList, skyList;
    if (const ContentValue root = game.Open(); root.IsPresent()) {
        // The tuning comes first because ReadBall compares the ball with the wall length read
        // here.
        ReadTuning(game, root["tuning"], config.tuning);
        ReadBall(game, root["ball"], config.tuning, config.ball);
        ReadColours(game, root["colors"], config.colors);
        // The named files are opened below, and a missing one is reported under its own name.
        game.FileReference(root["levelList"], levelList, Need::Required, false);
        game.FileReference(root["soundList"], soundList, Need::Required, false);
        game.FileReference(root["skyList"], skyList, Need::Required, false);
        game.WarnUnknownKeys(root, {"tuning", "ball", "colors", "levelList", "soundList", "skyList"});
    }
    std::string faults;
    bool usable = game.Finish(&faults);
    AppendLines(error, faults);
    // Runs even when the main file had faults, so both files can be corrected after a single load.
    // An empty name means there is no level list to open.
    if (!levelList.empty()) {
        ContentReader levels(levelList, ContentPolicy::StopTheGame, content);
        if (const ContentValue root = levels.Open(); root.IsPresent()) ReadLevels(levels, root, config.levels);
        // Finish stands on the left so that it runs and hands over its faults even when usable is
        // already false.
        usable = levels.Finish(&faults) && usable;
        AppendLines(error, faults);
    }
    // From here on nothing ends the load: the results of the two Finish calls below are not looked
    // at.
    if (!usable) return std::nullopt;

    // The files the game can go on without: each fault is a warning and keeps the default.
    ContentReader sounds(soundList, ContentPolicy::KeepDefaults, content);
    if (const ContentValue root = sounds.Open(); root.IsPresent()) ReadSounds(sounds, root, config.sounds);
    sounds.Finish();
    ContentReader skies(skyList, ContentPolicy::KeepDefaults, content);
    if (const ContentValue root = skies.Open(); root.IsPresent()) ReadSkies(skies, root, config.skies);
    skies.Finish();
    return config;
}

// Same load, with a default-constructed locator in place of one chosen by the caller.
std::optional<GameConfig> GameConfig::LoadFromContent(std::string& error) {
    return Load(engine::ContentLocator(), error);
}

}  // namespace Quarrytone::Tumblewick
