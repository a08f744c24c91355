/*
 * Reads whole files under a size limit and replaces files by way of a temporary beside the target.
 * Both directions first look at the path with lstat and refuse what is not a regular file; the
 * read then checks again on the open descriptor, because the path may have changed in between. A
 * write goes through a strict order: create the temporary, write, fsync, close, rename, then flush
 * the folder. Failures travel back as text, in BoundedRead::problem or the error string, built
 * from the errno of the call that failed.
 */
#include "platform/core/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporaryDigits = 16;

FileKind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::Regular;
    if (S_ISDIR(mode)) return FileKind::Directory;
    if (S_ISLNK(mode)) return FileKind::SymbolicLink;
    if (S_ISFIFO(mode)) return FileKind::Fifo;
    if (S_ISCHR(mode)) return FileKind::CharacterDevice;
    if (S_ISBLK(mode)) return FileKind::BlockDevice;
    if (S_ISSOCK(mode)) return FileKind::Socket;
    return FileKind::Other;
}

// Like the other problem texts, this starts with "it", so a caller can put the file's name before
// it.
std::string TooLarge(long long size, std::size_t limit) {
    return "it is " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) + " it may hold";
}

BoundedRead Unusable(std::string problem) {
    BoundedRead out;
    out.outcome = BoundedRead::Outcome::Unusable;
    out.problem = std::move(problem);
    return out;
}

// A descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now; false (errno set) when the close reports a failed write.
    bool Close() {
        const int fd = fd_;
        // Cleared before the close, so the destructor does not close the same number again after
        // it may have been given to another file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// write may take only part of the bytes: with 10 to write and 6 taken, p moves on by 6 and 4 are
// left for the next turn. A call interrupted by a signal is repeated. Empty input succeeds without
// a write.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string TemporaryName(const fs::path& target, std::random_device& random) {
    char digits[kTemporaryDigits + 1];
    // Two 32-bit values padded to 8 digits each give exactly kTemporaryDigits lowercase digits,
    // the form IsAtomicWriteTemporary looks for; the array's extra place holds the terminating
    // zero.
    std::snprintf(digits, sizeof digits, "%08x%08x", static_cast<unsigned>(random()), static_cast<unsigned>(random()));
    return target.filename().string() + std::string(kTemporaryMark) + digits;
}

}  // namespace

FileKind KindAt(const fs::path& path) {
    struct stat info {};
    // Any lstat failure gives Missing, not only an absent path.
    if (::lstat(path.c_str(), &info) != 0) return FileKind::Missing;
    return KindOf(info.st_mode);
}

const char* DescribeFileKind(FileKind kind) {
    switch (kind) {
        case FileKind::Missing: return "missing";
        case FileKind::Regular: return "a regular file";
        case FileKind::Directory: return "a directory";
        case FileKind::SymbolicLink: return "a symbolic link";
        case FileKind::Fifo: return "a named pipe (FIFO)";
        case FileKind::CharacterDevice: return "a character device";
        case FileKind::BlockDevice: return "a block device";
        case FileKind::Socket: return "a socket";
        case FileKind::Other: return "not a regular file";
    }
    return "not a regular file";
}

BoundedRead ReadRegularFile(const fs::path& path, std::size_t limit) {
    // A look first, so that a device or a FIFO is not even opened in the common case; the fstat
    // below catches anything swapped in between.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        // A default BoundedRead has the outcome Missing, so an absent file is kept apart from one
        // that is there but unusable.
        if (errno == ENOENT) return {};
        return Unusable(std::string("it cannot be examined (") + std::strerror(errno) + ")");
    }
    if (!S_ISREG(info.st_mode)) return Unusable(std::string("it is ") + DescribeFileKind(KindOf(info.st_mode)));
    if (static_cast<unsigned long long>(info.st_size) > limit) return Unusable(TooLarge(info.st_size, limit));

    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer, and O_NOFOLLOW makes it
    // fail with ELOOP when the last part of the path is a link.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0) {
        // The file can vanish after the lstat; that too counts as missing.
        if (errno == ENOENT) return {};
        if (errno == ELOOP) return Unusable("it is a symbolic link");
        return Unusable(std::string("it cannot be opened (") + std::strerror(errno) + ")");
    }
    if (::fstat(fd.Get(), &info) != 0) return Unusable(std::string("it cannot be examined (") + std::strerror(errno) + ")");
    if (!S_ISREG(info.st_mode)) return Unusable(std::string("it is ") + DescribeFileKind(KindOf(info.st_mode)));
    if (static_cast<unsigned long long>(info.st_size) > limit) return Unusable(TooLarge(info.st_size, limit));

    BoundedRead out;
    out.outcome = BoundedRead::Outcome::Read;
    // One byte more than the limit tells a file that grew since the fstat.
    out.text.resize(limit + 1);
    std::size_t used = 0;
    // Ends at end of file or with the buffer full. With a limit of 4 the buffer holds 5 bytes, so
    // a file grown to 9 stops at used = 5 and is refused below.
    while (used < out.text.size()) {
        const ssize_t n = ::read(fd.Get(), out.text.data() + used, out.text.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Unusable(std::string("it cannot be read (") + std::strerror(errno) + ")");
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    if (used > limit) return Unusable(TooLarge(static_cast<long long>(used), limit));
    out.text.resize(used);
    return out;
}

bool WriteFileAtomic(const fs::path& path, std::string_view bytes, unsigned mode, std::string& error) {
    const auto fail = [&](const std::string& what) {
        error = "Could not write " + path.string() + ": " + what;
        return false;
    };
    // Checked up front because rename would itself replace a link, FIFO or socket at the target.
    const FileKind existing = KindAt(path);
    if (existing != FileKind::Missing && existing != FileKind::Regular) {
        return fail(std::string("it is ") + DescribeFileKind(existing) + "; only a regular file is replaced");
    }
    // A bare file name has an empty parent path, so "." stands in. The temporary shares the
    // target's folder because rename cannot cross file systems.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::random_device random;
    fs::path temp;
    int fd = -1;
    // A name of our own each time: O_EXCL refuses anything already there, a planted link included.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = folder / TemporaryName(path, random);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
        // Only a name already taken is worth another try; other errors end the loop at once.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail(std::strerror(errno));
    Descriptor file(fd);
    const bool written = WriteAll(file.Get(), bytes) && ::fsync(file.Get()) == 0;
    // Saved before Close, which can overwrite errno. The reason reported below is the write's if
    // that failed, otherwise the close's.
    const int writeErrno = errno;
    const bool closed = file.Close();
    if (!written || !closed) {
        const int reason = written ? errno : writeErrno;
        ::unlink(temp.c_str());
        return fail(std::strerror(reason));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        // Kept before unlink, which can change errno.
        const int reason = errno;
        ::unlink(temp.c_str());
        error = "Could not replace " + path.string() + ": " + std::strerror(reason);
        return false;
    }
    // Make the rename itself durable.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The target already has its new content here, so failing to open or flush the folder does not
    // change the result.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool IsAtomicWriteTemporary(std::string_view fileName) {
    // The name must be longer than mark and digits together (5 + 16 = 21), so that something is
    // left for the target's name.
    if (fileName.size() <= kTemporaryMark.size() + kTemporaryDigits) return false;
    // The mark is located from the end, so a target may contain ".tmp-" itself.
    // "save.tmp-0123456789abcdef" has 25 characters, which puts the mark at 25 - 16 - 5 = 4.
    const std::size_t mark = fileName.size() - kTemporaryDigits - kTemporaryMark.size();
    if (fileName.substr(mark, kTemporaryMark.size()) != kTemporaryMark) return false;
    for (char ch : fileName.substr(fileName.size() - kTemporaryDigits)) {
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'))) return false;
    }
    return true;
}

}  // namespace engine
