#pragma once
// One level: its level files in stack order (the first is the top of the stack), its number and
// one LevelData per file, each left unparsed until its values are first read.

#include <vector>

#include "level/LevelData.h"
#include "level/LevelFile.h"

namespace Quarrytone::Tumblewick {

struct LevelInfo {
    std::vector<LevelFile> levelFiles;
    int LevelNumber = 0;                // position in the game's level list plus 1
    std::vector<LevelData> LevelDatas;  // one per entry of levelFiles, in the same order

    // Sets the number and wraps every level file in a fresh, unparsed LevelData.
    void Prepare(int levelNumber) {
        LevelNumber = levelNumber;
        LevelDatas.clear();
        LevelDatas.reserve(levelFiles.size());
        for (const LevelFile& file : levelFiles) LevelDatas.emplace_back(file);
    }
};

}  // namespace Quarrytone::Tumblewick
