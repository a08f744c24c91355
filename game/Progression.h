#pragma once
// The game's counting rules as pure functions: ball growth at a level completion, the colour of
// each ball, the interstitial cadence, the pointer direction, the turn keys, and the repair of restored records
// that no longer fit the configured levels.

#include <string>
#include <vector>

#include "game/GameTuning.h"
#include "platform/core/Math.h"

namespace engine {
struct InputState;
}

namespace Quarrytone::Tumblewick {

struct BallGrowth {
    int numBallsTotal = 0;
    int numLevelsLeftTillBallIncrease = 0;
    int ballsAdded = 0;
};

// One level completion: the counter falls by one; when it has run out and the ceiling allows, it
// is reset and the ball count grows by numBallsToIncrease (or up to the ceiling). A counter already
// at the smallest int stays there rather than wrapping.
BallGrowth CompleteLevelGrowth(int numBallsTotal, int numLevelsLeftTillBallIncrease, const GameTuning& rules);

// Balls per level object at each of the first `levels` levels a new game plays, in play order:
// entry 0 is startingBalls, and each completion grows the count by the rule above (the counter
// starting at numLevelsTillBallIncrease, as in a new game).
std::vector<int> BallCountsOfNewGame(int levels, const GameTuning& rules);

// The score after adding `increase` (at least 0); it stops at the largest int instead of wrapping
// to a negative score, which a restored record near the limit would otherwise reach.
int AddToScore(int score, int increase);

// Index into the ball materials for the ball of ordinal k (0 for the first ball of a placement).
int BallMaterialIndex(int ordinal, int startingBalls, int numBallsToIncrease, int materialCount);

// Whether the popup closing before level index `nextLevelIndex` requests an interstitial.
bool InterstitialDue(int nextLevelIndex, int numLevelsBetweenAds);

// Unit direction from the screen centre to the pointer; (0, 0) when the pointer is on the centre.
engine::Vec2 MouseVector(engine::Vec2 pointer, int screenWidth, int screenHeight);

// The maze turn the held turn keys ask for in a frame of `seconds`, in degrees about the maze's z
// axis: Left or A counter-clockwise on screen (positive), Right or D clockwise (negative);
// opposite keys cancel.
float KeyTurnDegrees(const engine::InputState& input, float seconds, float degreesPerSecond);

// The numbers of the saved game record.
struct GameCounters {
    int activeLevelIndex = 0;
    int activeLevelObjIndex = 0;
    int numBallsTotal = 0;
    int numBallsOut = 0;
    int score = 0;
    int numLevelsLeftTillBallIncrease = 0;
    int numLevelsCompleted = 0;
    int levelStartScore = 0;  // the score when the level in play began
};

struct RepairedCounters {
    GameCounters counters;
    // No ball is left in the saved level object: play moves on as if its last flight had ended.
    bool moveOnAtStart = false;
    std::vector<std::string> warnings;  // one line per repair; empty when the record was taken as it is

    bool Repaired() const { return !warnings.empty(); }
};

// Brings restored counters within what the game can play, one warning per repair: indices beyond
// the configured levels (`levelObjectCounts`: the level objects of each level) restart at the
// first level object of the nearest valid level; a ball count below 1 or above the tuning's
// ceiling, a negative count of balls out or a negative score fall back to the new-game values;
// a negative count of completed levels is counted again from the level index; a level-start
// score outside 0 to the score becomes the score; more balls out than the ball count are taken
// as all out. Everything else is taken as it is, the countdown to more balls included. A record
// with every ball out (saved during the last ball's flight) moves on at start without a warning.
RepairedCounters RepairRestoredCounters(const GameCounters& saved, const std::vector<int>& levelObjectCounts,
                                        const GameTuning& tuning);

}  // namespace Quarrytone::Tumblewick
