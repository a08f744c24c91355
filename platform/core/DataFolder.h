#pragma once
// The per-application persistent data folder and whole-file reads and writes in it.
//
// Reads take only a regular file of at most kDataFileLimit bytes, opened without following a link
// or blocking (see SafeFile.h); anything else is reported to the caller as unusable. Writes are
// atomic: a temporary file of a name of its own, flushed to disk and renamed over the target, so
// a crash or a full disk leaves either the old or the new file, never a torn one.
//
// One game at a time owns the folder: the first write, set-aside or explicit Claim takes an
// exclusive lock (flock) on kLockFileName in the folder and holds it for the object's life. A game
// that finds the lock taken says so once and writes nothing; the owner's first claim removes the
// temporaries left by interrupted writes, which can only be those of a game no longer running.

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/SafeFile.h"

namespace engine {

// The most a data file (the save, the preferences) may hold. They are a few hundred bytes; the
// limit keeps a foreign or damaged file from stalling the start.
inline constexpr std::size_t kDataFileLimit = 1024 * 1024;
// Copies kept of one file set aside for one reason; older ones are removed.
inline constexpr int kKeptAsideCopies = 5;
inline constexpr std::string_view kLockFileName = "instance.lock";

// Folder resolution order: an explicit path (the --data-dir flag), then the environment variable
// TUMBLEWICK_DATA_DIR, then the platform's per-application folder (SDL_GetPrefPath).
std::filesystem::path ResolveDataFolder(const std::string& explicitPath);

class DataFolder {
public:
    enum class Ownership {
        Unclaimed,       // nothing written yet
        Owned,           // this game holds the lock
        Unlocked,        // no lock can be made here (read-only folder, a foreign lock file); writes go ahead
        OwnedElsewhere,  // another game holds the lock: this one writes nothing
    };

    explicit DataFolder(std::filesystem::path folder = {});
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::filesystem::path& Path() const { return folder_; }
    // Another folder: the lock on the old one is let go.
    void SetPath(std::filesystem::path folder);
    // Full path of a file in the folder.
    std::filesystem::path FilePath(std::string_view name) const { return folder_ / std::filesystem::path(name); }

    // A data file: its text, or missing, or unusable with the reason.
    BoundedRead ReadFile(std::string_view name) const;
    // The text of a data file that could be read; nullopt otherwise.
    std::optional<std::string> Read(std::string_view name) const;
    // Whether anything (of any kind) is at the name.
    bool Exists(std::string_view name) const;

    // Replaces a file atomically, making the folder when missing. False when another game owns
    // the folder (said once, by the claim), when the name is held (below), or when the write
    // fails (logged as an error naming the file; the old file is untouched).
    bool Write(std::string_view name, std::string_view text);

    struct Aside {
        enum class Outcome { Kept, Failed, NotOwner };
        Outcome outcome = Outcome::Failed;
        std::filesystem::path keptAs;  // Kept
        std::string error;             // Failed
        bool copy = false;             // a copy kept beside, not the file moved aside
        // The end of a log line saying what became of the file: "it is kept as ...".
        std::string Account() const;
    };
    // Moves an unusable file out of the way by rename (no space needed), as
    // "<name>.corrupt-<n>" with n one above the highest kept; the newest kKeptAsideCopies stay.
    // When it cannot be moved, the name is held: this game never writes over it.
    Aside SetAside(std::string_view name);
    // Keeps the file as it is now beside it, as "<name>.before-repair-<n>" (a hard link, or a
    // copy of `text` where links are not possible), before a repaired record replaces it. When
    // neither works the name is held, as above.
    Aside KeepBeside(std::string_view name, std::string_view text);

    // Takes the folder for this game when nobody holds it (see the top of this file); logs once
    // when another game does. Repeated calls return the first answer.
    Ownership Claim();
    Ownership CurrentOwnership() const { return ownership_; }

    // Removes the temporaries of interrupted writes when this game owns the folder; returns how
    // many. The first successful claim does it.
    int RemoveStrayTemporaryFiles();

private:
    Aside KeepAs(std::string_view name, std::string_view tag, bool move, std::string_view text);
    void ReleaseLock();

    std::filesystem::path folder_;
    Ownership ownership_ = Ownership::Unclaimed;
    int lockFd_ = -1;
    std::set<std::string, std::less<>> held_;  // names whose unusable file could not be moved aside
};

}  // namespace engine
