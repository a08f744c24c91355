/*
 * Guards one folder of data files so that a single running game writes to it. Writing and keeping
 * a file aside first go through Claim, which tries the lock once and stores the answer in
 * ownership_; reads need no claim. Only OwnedElsewhere stops the writes, while a folder that
 * cannot be locked is still written. KeepAs does the work for both SetAside and KeepBeside, and a
 * name it fails to keep enters held_, which Write checks before replacing anything. SetPath starts
 * all of this state afresh.
 */
#include "platform/core/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <SDL.h>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Data files hold the player's own progress: nobody else needs to read them.
constexpr unsigned kDataFileMode = 0600;

// The numbers n of the files "<name>.<tag>-<n>" in the folder.
std::vector<long> KeptNumbers(const fs::path& folder, const std::string& prefix) {
    // With the prefix "save.corrupt-", the file "save.corrupt-12" gives 12, while
    // "save.corrupt-12.bak" is passed over because the digits must reach the end of the name.
    // Zero, negative and overflowing numbers are passed over too. A folder that cannot be opened
    // gives an empty list, since the error goes to ec instead of being thrown.
    std::vector<long> numbers;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string file = entry.path().filename().string();
        if (!file.starts_with(prefix) || file.size() == prefix.size()) continue;
        long n = 0;
        const char* begin = file.data() + prefix.size();
        const char* end = file.data() + file.size();
        const auto [ptr, err] = std::from_chars(begin, end, n);
        if (err == std::errc() && ptr == end && n > 0) numbers.push_back(n);
    }
    return numbers;
}

}  // namespace

fs::path ResolveDataFolder(const std::string& explicitPath) {
    if (!explicitPath.empty()) return fs::path(explicitPath);
    if (const char* env = std::getenv("TUMBLEWICK_DATA_DIR"); env && *env) return fs::path(env);
    if (char* pref = SDL_GetPrefPath("Quarrytone", "Tumblewick")) {
        fs::path p(pref);
        // SDL hands this string to the caller to free, so the path is copied out of it first.
        SDL_free(pref);
        return p;
    }
    return fs::current_path() / "tumblewick-data";
}

DataFolder::DataFolder(fs::path folder) : folder_(std::move(folder)) {}

DataFolder::~DataFolder() { ReleaseLock(); }

// The stored claim and the held names describe the old folder, so both are cleared; the next write
// or set-aside claims the new one.
void DataFolder::SetPath(fs::path folder) {
    ReleaseLock();
    folder_ = std::move(folder);
    ownership_ = Ownership::Unclaimed;
    held_.clear();
}

// Resetting the descriptor makes a second call harmless, as when SetPath is followed by the
// destructor.
void DataFolder::ReleaseLock() {
    if (lockFd_ >= 0) ::close(lockFd_);  // closing the last descriptor lets the lock go
    lockFd_ = -1;
}

BoundedRead DataFolder::ReadFile(std::string_view name) const { return ReadRegularFile(FilePath(name), kDataFileLimit); }

std::optional<std::string> DataFolder::Read(std::string_view name) const {
    BoundedRead read = ReadFile(name);
    if (read.outcome != BoundedRead::Outcome::Read) return std::nullopt;
    return std::move(read.text);
}

bool DataFolder::Exists(std::string_view name) const { return KindAt(FilePath(name)) != FileKind::Missing; }

DataFolder::Ownership DataFolder::Claim() {
    // Failed answers are kept as well, so a game that found the folder taken does not try again
    // until SetPath.
    if (ownership_ != Ownership::Unclaimed) return ownership_;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // The open must not wait or be led elsewhere: O_NOFOLLOW refuses a symbolic link at the name,
    // O_NONBLOCK keeps a FIFO there from stalling the start, and O_CLOEXEC keeps a program started
    // by this one from inheriting the descriptor and with it the lock.
    const fs::path lockPath = FilePath(kLockFileName);
    // Read-only is enough for flock, and lets the lock work in a folder mounted read-only.
    const int fd = ::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kDataFileMode);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const std::string reason = fd < 0 ? std::strerror(errno) : "it is not a regular file";
        if (fd >= 0) ::close(fd);
        ownership_ = Ownership::Unlocked;
        Log::Warning("[DataFolder] Cannot lock the data folder " + folder_.string() + " (" + lockPath.string() + ": " +
                     reason + "); saving without the lock, so another game on this folder could overwrite its saves.");
        return ownership_;
    }
    // LOCK_NB makes a taken lock fail at once with EWOULDBLOCK instead of waiting for the other
    // game to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close, which may change errno.
        const int reason = errno;
        ::close(fd);
        if (reason == EWOULDBLOCK) {
            ownership_ = Ownership::OwnedElsewhere;
            Log::Warning("[DataFolder] Another game is using the data folder " + folder_.string() +
                         "; this one runs without saving.");
        } else {
            ownership_ = Ownership::Unlocked;
            Log::Warning("[DataFolder] Cannot lock the data folder " + folder_.string() + " (" + std::strerror(reason) +
                         "); saving without the lock.");
        }
        return ownership_;
    }
    lockFd_ = fd;
    // Set before the clean-up, which calls Claim again: that call must find the stored answer, or
    // it would open and lock the file a second time.
    ownership_ = Ownership::Owned;
    RemoveStrayTemporaryFiles();
    return ownership_;
}

int DataFolder::RemoveStrayTemporaryFiles() {
    // Only the owner writes, so while it holds the lock no temporary belongs to a running game.
    if (Claim() != Ownership::Owned) return 0;
    std::error_code ec;
    int removed = 0;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        if (!IsAtomicWriteTemporary(entry.path().filename().string())) continue;
        // A directory or link that merely has a temporary's name is left in place.
        if (KindAt(entry.path()) != FileKind::Regular) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

bool DataFolder::Write(std::string_view name, std::string_view text) {
    const Ownership owner = Claim();
    if (owner == Ownership::OwnedElsewhere) return false;
    const fs::path path = FilePath(name);
    if (held_.count(name) != 0) return false;  // the unusable file there could not be moved aside
    std::error_code ec;
    // Repeated here because the folder may have been removed since the claim.
    fs::create_directories(folder_, ec);
    std::string error;
    if (!WriteFileAtomic(path, text, kDataFileMode, error)) {
        Log::Error(error);
        return false;
    }
    return true;
}

DataFolder::Aside DataFolder::SetAside(std::string_view name) { return KeepAs(name, "corrupt", true, {}); }

DataFolder::Aside DataFolder::KeepBeside(std::string_view name, std::string_view text) {
    return KeepAs(name, "before-repair", false, text);
}

// Picks the next free number for the tag, then moves the file to that name or gives it a second
// one. Only after this succeeds are older copies pruned, so a failure never costs an earlier copy.
DataFolder::Aside DataFolder::KeepAs(std::string_view name, std::string_view tag, bool move, std::string_view text) {
    Aside aside;
    aside.copy = !move;
    const Ownership owner = Claim();
    if (owner == Ownership::OwnedElsewhere) {
        aside.outcome = Aside::Outcome::NotOwner;
        return aside;
    }
    const fs::path path = FilePath(name);
    const std::string prefix = std::string(name) + "." + std::string(tag) + "-";
    std::vector<long> numbers = KeptNumbers(folder_, prefix);
    // Kept numbers 2, 3 and 7 give 8: gaps are not reused, so a higher number is always the later
    // copy. With none kept, the first is 1.
    long next = 1;
    for (long n : numbers) next = std::max(next, n + 1);
    const fs::path kept = FilePath(prefix + std::to_string(next));

    bool done = false;
    if (move) {
        // The target name is new (one above every kept number), so the rename replaces nothing.
        done = ::rename(path.c_str(), kept.c_str()) == 0;
        if (!done) aside.error = std::strerror(errno);
    } else {
        // A second name for the same file: the next save replaces the name, not the file.
        done = ::link(path.c_str(), kept.c_str()) == 0;
        // Some file systems have no hard links; the caller's text is then written out as a
        // separate file.
        if (!done) {
            std::string error;
            done = WriteFileAtomic(kept, text, kDataFileMode, error);
            if (!done) aside.error = error;
        }
    }
    if (!done) {
        // From here Write refuses this name until SetPath, so the only copy of the player's data
        // is not replaced.
        held_.emplace(name);
        aside.outcome = Aside::Outcome::Failed;
        return aside;
    }
    aside.outcome = Aside::Outcome::Kept;
    aside.keptAs = kept;
    // Only the newest copies stay. A directory set aside with something in it is left alone.
    for (long n : numbers) {
        // With next at 8 and five copies to keep, 3 and below are removed, leaving 4 to 7 and the
        // new 8.
        if (n > next - kKeptAsideCopies) continue;
        const fs::path old = FilePath(prefix + std::to_string(n));
        if (KindAt(old) == FileKind::Directory) {
            ::rmdir(old.c_str());
        } else {
            ::unlink(old.c_str());
        }
    }
    return aside;
}

// Failed leaves the switch and shares the final return, where copy selects the wording for the
// attempt that was made.
std::string DataFolder::Aside::Account() const {
    switch (outcome) {
        case Outcome::Kept: return "it is kept as " + keptAs.string();
        case Outcome::NotOwner: return "another game owns the folder, so it is left as it is";
        case Outcome::Failed: break;
    }
    return std::string(copy ? "it could not be kept beside (" : "it could not be moved aside (") + error +
           "), so this game will not write over it";
}

}  // namespace engine
