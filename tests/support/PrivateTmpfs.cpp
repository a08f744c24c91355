/*
 * Gives a test its own small file system to fill or make read-only. MountPrivateTmpfs comes first,
 * as the other two act on whatever is mounted at the folder, and the process then stays in its new
 * mount namespace.
 */
#include "tests/support/PrivateTmpfs.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace testsupport {

bool MountPrivateTmpfs(const std::filesystem::path& dir, const std::string& size, std::string& why) {
    const std::string options = "size=" + size;
    // Order matters: without the private remount, the tmpfs could propagate to the parent
    // namespace.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

bool RemountReadOnly(const std::filesystem::path& dir, bool readOnly, std::string& why) {
    unsigned long flags = MS_REMOUNT;
    if (readOnly) flags |= MS_RDONLY;
    if (::mount(nullptr, dir.c_str(), nullptr, flags, nullptr) != 0) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

bool FillFileSystem(const std::filesystem::path& dir) {
    const int fd = ::open((dir / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::vector<char> block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    // A refused 4096-byte block can still leave a little room, so single bytes use up the rest.
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
    return true;
}

}  // namespace testsupport
