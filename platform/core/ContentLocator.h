#pragma once
// The one way the game opens its content files (levels, configuration, sounds, fonts, images).
// Paths are relative to the content root and '/'-separated ("levels/001-circle.json"); files are
// opened through SDL_RWops, so the same call reads a folder on the desktop and the app package's
// assets on a phone.
//
// The content root, chosen afresh by every default-made locator:
//  - on Android, the app package's assets (SDL_RWFromFile with a relative path reads them);
//  - on the desktop, the first of these folders that exists: "content" beside the executable (a
//    build that copies its content there, or an unpacked game); the installed data folder,
//    "../share/tumblewick/content" from the executable's folder (so an install can be moved);
//    in a development build only (CMake option TW_DEV_CONTENT), the source tree's content/
//    together with the build's generated content (the sound clips). A release build of the game
//    has no absolute path compiled in.
// A folder named by the environment variable TUMBLEWICK_CONTENT_DIR is looked in before the root:
// its files take the place of the root's own (tests, trying a change without copying it all).
// An absolute path (a file named on a tool's command line) is opened as it stands.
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
    // The default folders described above.
    ContentLocator();
    explicit ContentLocator(std::vector<std::filesystem::path> folders);

    // The overlay folder (when set) and the folders of the content root, searched in this order;
    // no root folder when none of the candidates exists (every read then fails).
    static std::vector<std::filesystem::path> DefaultFolders();
    // The candidate roots in the order they are tried, each one or more folders searched together.
    // An empty path stands for the app package's assets.
    static std::vector<std::vector<std::filesystem::path>> RootCandidates();
    // The first candidate whose first folder exists (an empty path, the assets, always does); empty
    // when none does.
    static std::vector<std::filesystem::path> ChooseRoot(const std::vector<std::vector<std::filesystem::path>>& candidates);
    // "<folder>" or "<folder> + <folder>" for the root in use, or "none of <candidates>", for logs.
    static std::string DescribeRoot();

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
