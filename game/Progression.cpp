/*
 * Turns the counters, tuning and input handed in by the caller into new values and keeps no state
 * between calls. CompleteLevelGrowth holds the one rule for ball growth, and BallCountsOfNewGame
 * replays it level after level, so a forecast and a played game agree. Intervals and counts used
 * as divisors are checked before the division. RepairRestoredCounters works on a copy of the
 * record, and its later checks rely on fields the earlier ones have already put right.
 */
#include "game/Progression.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/InputState.h"

namespace Quarrytone::Tumblewick {

// For example, 140 balls with the counter at 1, an increase of 15 and a ceiling of 150: the
// counter reaches 0, 155 would pass the ceiling, so 10 are added and the counter is reset.
BallGrowth CompleteLevelGrowth(int numBallsTotal, int numLevelsLeftTillBallIncrease, const GameTuning& rules) {
    const int countdown = numLevelsLeftTillBallIncrease > std::numeric_limits<int>::min()
                              ? numLevelsLeftTillBallIncrease - 1
                              : numLevelsLeftTillBallIncrease;
    BallGrowth out{numBallsTotal, countdown, 0};
    // At exactly the ceiling the counter still resets, with 0 balls added. Above it the count is
    // left alone and the counter goes on falling; without this test the difference below would be
    // negative and take balls away.
    if (out.numLevelsLeftTillBallIncrease <= 0 && rules.maxNumBalls >= numBallsTotal) {
        out.numLevelsLeftTillBallIncrease = rules.numLevelsTillBallIncrease;
        out.ballsAdded = (numBallsTotal + rules.numBallsToIncrease <= rules.maxNumBalls)
                             ? rules.numBallsToIncrease
                             : rules.maxNumBalls - numBallsTotal;
        out.numBallsTotal += out.ballsAdded;
    }
    return out;
}

// With the default tuning, entries 0 to 9 are 15 and entry 10 is 30, since the tenth completion
// brings the counter to 0. A level count of 0 or less gives an empty list.
std::vector<int> BallCountsOfNewGame(int levels, const GameTuning& rules) {
    std::vector<int> counts;
    BallGrowth growth{rules.startingBalls, rules.numLevelsTillBallIncrease, 0};
    for (int level = 0; level < levels; ++level) {
        counts.push_back(growth.numBallsTotal);
        growth = CompleteLevelGrowth(growth.numBallsTotal, growth.numLevelsLeftTillBallIncrease, rules);
    }
    return counts;
}

int AddToScore(int score, int increase) {
    // Compares with the room left below the limit, because adding first would already overflow.
    if (increase > 0 && score > std::numeric_limits<int>::max() - increase) return std::numeric_limits<int>::max();
    return score + increase;
}

int BallMaterialIndex(int ordinal, int startingBalls, int numBallsToIncrease, int materialCount) {
    if (materialCount < 1) return 0;
    // The starting balls share material 0, and an increase below 1 must not reach the division.
    if (ordinal <= startingBalls || numBallsToIncrease < 1) return 0;
    // With 15 starting balls, an increase of 15 and three materials, ordinals 0 to 15 get material
    // 0, 16 to 29 get 1, 30 to 44 get 2, and 45 wraps round to 0.
    return ((ordinal - startingBalls) / numBallsToIncrease + 1) % materialCount;
}

bool InterstitialDue(int nextLevelIndex, int numLevelsBetweenAds) {
    // A cadence below 1 means no interstitials and keeps zero out of the remainder. With 3, level
    // indices 0, 3 and 6 are due.
    if (numLevelsBetweenAds < 1) return false;
    return nextLevelIndex % numLevelsBetweenAds == 0;
}

engine::Vec2 MouseVector(engine::Vec2 pointer, int screenWidth, int screenHeight) {
    const engine::Vec2 centre(static_cast<float>(screenWidth) * 0.5f, static_cast<float>(screenHeight) * 0.5f);
    const engine::Vec2 d = pointer - centre;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Too close to the centre there is no usable direction, and dividing would give huge or
    // undefined values.
    if (length <= 0.00001f) return {0.0f, 0.0f};
    return d / length;
}

float KeyTurnDegrees(const engine::InputState& input, float seconds, float degreesPerSecond) {
    using engine::Key;
    const bool left = input.KeyHeld(Key::Left) || input.KeyHeld(Key::A);
    const bool right = input.KeyHeld(Key::Right) || input.KeyHeld(Key::D);
    // Covers both no key and opposite keys. Left and A together still count as one: 150 degrees
    // per second over 0.02 s turns 3 degrees.
    if (left == right) return 0.0f;
    // A positive turn about z is counter-clockwise for a viewer looking along +z.
    return (left ? 1.0f : -1.0f) * degreesPerSecond * seconds;
}

RepairedCounters RepairRestoredCounters(const GameCounters& saved, const std::vector<int>& levelObjectCounts,
                                        const GameTuning& tuning) {
    RepairedCounters out{saved, false, {}};
    GameCounters& c = out.counters;
    const int levelCount = static_cast<int>(levelObjectCounts.size());
    // Must come first, as the object check below uses this index to look up levelObjectCounts.
    // With no levels configured both index checks are skipped.
    if (levelCount > 0 && (c.activeLevelIndex < 0 || c.activeLevelIndex >= levelCount)) {
        const int nearest = std::clamp(c.activeLevelIndex, 0, levelCount - 1);
        out.warnings.push_back("saved level index " + std::to_string(c.activeLevelIndex) +
                               " is outside the " + std::to_string(levelCount) + " levels; resuming at level index " +
                               std::to_string(nearest));
        c.activeLevelIndex = nearest;
        // The saved object and its balls out belonged to another level, so both start over.
        c.activeLevelObjIndex = 0;
        c.numBallsOut = 0;
    }
    if (levelCount > 0) {
        const int objects = levelObjectCounts[static_cast<std::size_t>(c.activeLevelIndex)];
        if (c.activeLevelObjIndex < 0 || c.activeLevelObjIndex >= objects) {
            out.warnings.push_back("saved level object index " + std::to_string(c.activeLevelObjIndex) +
                                   " is outside the level's " + std::to_string(objects) +
                                   " level objects; resuming at its first");
            c.activeLevelObjIndex = 0;
            c.numBallsOut = 0;
        }
    }
    // The larger of the two limits applies, so a new game's own starting count is accepted even
    // when it exceeds the ceiling.
    if (c.numBallsTotal < 1 || c.numBallsTotal > std::max(tuning.maxNumBalls, tuning.startingBalls)) {
        out.warnings.push_back("saved ball count " + std::to_string(c.numBallsTotal) + " is not usable; using " +
                               std::to_string(tuning.startingBalls));
        c.numBallsTotal = tuning.startingBalls;
        // The balls out were counted against the total just replaced.
        c.numBallsOut = 0;
    }
    if (c.numBallsOut < 0) {
        out.warnings.push_back("saved count of balls out " + std::to_string(c.numBallsOut) + " is negative; using 0");
        c.numBallsOut = 0;
    }
    if (c.score < 0) {
        out.warnings.push_back("saved score " + std::to_string(c.score) + " is negative; using 0");
        c.score = 0;
    }
    // Runs after the score repair: a score of -5 has become 0 by now, so a level-start score of 20
    // also becomes 0.
    if (c.levelStartScore < 0 || c.levelStartScore > c.score) {
        out.warnings.push_back("saved level-start score " + std::to_string(c.levelStartScore) +
                               " is outside 0 to the score; using the score " + std::to_string(c.score));
        c.levelStartScore = c.score;
    }
    if (c.numLevelsCompleted < 0) {
        out.warnings.push_back("saved count of completed levels " + std::to_string(c.numLevelsCompleted) +
                               " is negative; using " + std::to_string(c.activeLevelIndex));
        c.numLevelsCompleted = c.activeLevelIndex;
    }
    // The countdown to more balls is taken as it is: one above the interval is what a game saved
    // under a longer interval holds, and it only delays the next increase.
    if (c.numBallsOut > c.numBallsTotal) {
        out.warnings.push_back("saved count of balls out " + std::to_string(c.numBallsOut) + " is above the ball count " +
                               std::to_string(c.numBallsTotal) + "; the level object is taken as emptied");
        // Lowering the count to the total makes the equality below true, so this record moves on
        // at start too.
        c.numBallsOut = c.numBallsTotal;
    }
    // Every ball counted out is a record written during the last ball's flight: no repair, play
    // moves on as that flight's end would have.
    out.moveOnAtStart = c.numBallsOut == c.numBallsTotal;
    return out;
}

}  // namespace Quarrytone::Tumblewick
