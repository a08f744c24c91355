#pragma once
// Finds the game's content files (levels, configuration, sounds, images). Content is looked up in
// a list of folders, first match wins: the folder in TUMBLEWICK_CONTENT_DIR, then the source
// tree's content/ and the build's generated content (both compiled in), then "content" beside the
// executable (an installed or packaged game).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentLocator {
public:
    // The default search folders described above.
    static std::vector<std::filesystem::path> DefaultFolders();
    // Full path of a content file, or nullopt (no log) when no folder has it.
    static std::optional<std::filesystem::path> Find(std::string_view relativePath);
    // Reads a content file's text; nullopt with an error naming the file when it cannot be found.
    static std::optional<std::string> ReadText(std::string_view relativePath);
};

}  // namespace engine
