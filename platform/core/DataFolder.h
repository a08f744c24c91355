#pragma once
// The per-application persistent data folder and whole-file text reads and writes in it.
// Writes are atomic: the text goes to a temporary file beside the target, is flushed to disk and
// renamed over the target, so a crash leaves either the old or the new file, never a torn one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Folder resolution order: an explicit path (the --data-dir flag), then the environment variable
// TUMBLEWICK_DATA_DIR, then the platform's per-application folder (SDL_GetPrefPath).
std::filesystem::path ResolveDataFolder(const std::string& explicitPath);

// Reads a whole file; nullopt when it does not exist or cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

// Replaces a file's content atomically. False (with an error log naming the path) on failure,
// in which case the old file is untouched.
bool WriteTextFileAtomic(const std::filesystem::path& path, std::string_view text);

// The suffix of the temporary files that WriteTextFileAtomic makes.
inline constexpr std::string_view kTempSuffix = ".tmp-write";

class DataFolder {
public:
    explicit DataFolder(std::filesystem::path folder = {});

    const std::filesystem::path& Path() const { return folder_; }
    void SetPath(std::filesystem::path folder);
    // Full path of a file in the folder.
    std::filesystem::path FilePath(std::string_view name) const { return folder_ / std::filesystem::path(name); }
    std::optional<std::string> Read(std::string_view name) const { return ReadTextFile(FilePath(name)); }
    bool Write(std::string_view name, std::string_view text) const { return WriteTextFileAtomic(FilePath(name), text); }
    bool Exists(std::string_view name) const;
    // Removes temporary files left by an interrupted write; returns how many.
    int RemoveStrayTemporaryFiles() const;

private:
    std::filesystem::path folder_;
};

}  // namespace engine
