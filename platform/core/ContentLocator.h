#pragma once
// The one way the game opens its content files (levels, configuration, sounds, fonts, images).
// A relative path is looked up in a list of folders, first match wins; by default: the folder in
// TUMBLEWICK_CONTENT_DIR, then the source tree's content/ and the build's generated content (both
// compiled in), then "content" beside the executable (an installed or packaged game). An
// absolute path (the system font, a file named on a tool's command line) is opened as it stands.
// Files are opened through SDL_RWops, which also reads a phone's packaged assets.
//
// Nothing here logs: a caller names the file in its own message, in its own terms.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentLocator {
public:
    // The default search folders described above.
    ContentLocator();
    explicit ContentLocator(std::vector<std::filesystem::path> folders);

    static std::vector<std::filesystem::path> DefaultFolders();
    const std::vector<std::filesystem::path>& Folders() const { return folders_; }

    // The whole file (text or bytes), or nullopt when no folder has it or it cannot be read.
    std::optional<std::string> Read(std::string_view path) const;
    // Whether some folder has the file (it opens).
    bool Exists(std::string_view path) const;
    // Where the file lies on disk, for desktop tools that work beside the content; nullopt when
    // no folder has it.
    std::optional<std::filesystem::path> Find(std::string_view path) const;

private:
    std::vector<std::filesystem::path> folders_;
};

}  // namespace engine
