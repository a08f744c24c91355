#pragma once
// Files read and written without trusting what lies at their path: a read never blocks (a FIFO)
// nor runs without end (a device), and never follows a symbolic link; a write replaces only a
// regular file or makes a new one, through a temporary file of its own, so it never writes into
// a device, through a link or over a directory, and a crash or a full disk leaves the old file
// whole.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// What is at a path, not following a symbolic link.
enum class FileKind { Missing, Regular, Directory, SymbolicLink, Fifo, CharacterDevice, BlockDevice, Socket, Other };

FileKind KindAt(const std::filesystem::path& path);
// "a directory", "a symbolic link", "a named pipe (FIFO)", ...: for messages.
const char* DescribeFileKind(FileKind kind);

struct BoundedRead {
    enum class Outcome { Missing, Read, Unusable };
    Outcome outcome = Outcome::Missing;
    std::string text;     // Read: the whole file
    std::string problem;  // Unusable: what the file is or why it cannot be read ("it is a directory")
};

// Reads a whole file when it is a regular file of at most `limit` bytes: opened with O_NONBLOCK
// and O_NOFOLLOW, checked with fstat before a byte is read, and never read past the limit.
// Anything else is Unusable, with the reason.
BoundedRead ReadRegularFile(const std::filesystem::path& path, std::size_t limit);

// Replaces the file at `path` with `bytes`: a temporary file with a name of its own beside it
// (made with O_CREAT | O_EXCL | O_NOFOLLOW and `mode`), written, flushed to disk, renamed over
// the target, and the folder flushed. Only a regular file or a new path is replaced. False with
// the reason (naming the path) in `error`; the old file is then untouched and no temporary is
// left.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, unsigned mode, std::string& error);

// Whether a file name is one of WriteFileAtomic's temporaries: "<target>.tmp-" and 16 hex digits.
bool IsAtomicWriteTemporary(std::string_view fileName);

}  // namespace engine
