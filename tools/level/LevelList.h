#pragma once
// The game's level list (content/levels.json): which level files form each level, in stack order,
// as {"levels": [{"files": ["levels/001-circle.json", ...]}, ...]} with paths relative to the
// content folder that holds the list.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quarrytone::Tumblewick {

struct LevelList {
    // files[level][k]: the k-th level object of that level, as written in the list.
    std::vector<std::vector<std::string>> files;

    // nullopt with a message naming `name` and the bad key when the text is not such a list.
    static std::optional<LevelList> Parse(std::string_view text, const std::string& name, std::string* error);
    static std::optional<LevelList> Load(const std::filesystem::path& path, std::string* error);
};

}  // namespace Quarrytone::Tumblewick
