#pragma once
// The content folders of a development build: the source tree's content/ and the build's
// generated content, searched together as one content root. Empty in the shipped game.
//
// This source is built twice (platform/CMakeLists.txt): with the two folders for every program
// of the build tree (tests, tools, benchmarks, and the game when TW_DEV_CONTENT is on), and without
// them for the game that is installed or packaged, so that no absolute path is compiled into it.

#include <filesystem>
#include <vector>

namespace engine {

std::vector<std::filesystem::path> DevelopmentContentFolders();

}  // namespace engine
