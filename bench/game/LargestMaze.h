#pragma once
// The level object with the most wall pieces in the shipped level set, for the benchmarks that
// play 150 balls in it, and the save file that starts the game there.

#include <filesystem>

namespace benchscene {

struct LargestMaze {
    int level = 0;   // level index
    int object = 0;  // level object index
    int pieces = 0;

    // Builds every level once, headless, and keeps the level object with the most pieces.
    static LargestMaze Find();
    // The level with the most wall pieces in all its mazes, and its level object with the most.
    static LargestMaze FindLargestLevel();
    // Writes save.json into `folder` so that the game resumes at this level object with `balls`
    // balls in play (raising the ball ceiling, see RaiseBallCeiling).
    void WriteSave(const std::filesystem::path& folder, int balls) const;
    // Where the shipped game.json caps the ball count below `balls` (a saved count above the cap
    // is repaired down to the starting count), writes a copy that allows them into
    // `folder`/content-overlay and names it in TUMBLEWICK_CONTENT_DIR for this process, so that
    // games started after it take that copy in place of the shipped one.
    static void RaiseBallCeiling(const std::filesystem::path& folder, int balls);
};

}  // namespace benchscene
