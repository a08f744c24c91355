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
    // Writes save.json into `folder` so that the game resumes at this level object with `balls`
    // balls in play.
    void WriteSave(const std::filesystem::path& folder, int balls) const;
};

}  // namespace benchscene
