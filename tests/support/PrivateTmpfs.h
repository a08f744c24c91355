#pragma once
// A small tmpfs mounted on a test's folder in a mount namespace of the test process alone, for
// cases that need a real file system to refuse something (a full disk, a read-only mount) or to
// hold what a test should not make in a shared one (device nodes). Needs root; a test skips
// without it.

#include <filesystem>
#include <string>

namespace testsupport {

// Mounts a tmpfs of `size` (a tmpfs size option such as "64k") on `dir`; false with the reason
// when that is not possible here.
bool MountPrivateTmpfs(const std::filesystem::path& dir, const std::string& size, std::string& why);
// Remounts the tmpfs on `dir` read-only (true) or writable again (false).
bool RemountReadOnly(const std::filesystem::path& dir, bool readOnly, std::string& why);
// Fills the file system of `dir` until a write is refused.
bool FillFileSystem(const std::filesystem::path& dir);

}  // namespace testsupport
