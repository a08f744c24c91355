#include "platform/core/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <SDL.h>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace engine {

fs::path ResolveDataFolder(const std::string& explicitPath) {
    if (!explicitPath.empty()) return fs::path(explicitPath);
    if (const char* env = std::getenv("TUMBLEWICK_DATA_DIR"); env && *env) return fs::path(env);
    if (char* pref = SDL_GetPrefPath("Quarrytone", "Tumblewick")) {
        fs::path p(pref);
        SDL_free(pref);
        return p;
    }
    return fs::current_path() / "tumblewick-data";
}

std::optional<std::string> ReadTextFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

namespace {
bool WriteAll(int fd, std::string_view text) {
    const char* p = text.data();
    std::size_t left = text.size();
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
}  // namespace

bool WriteTextFileAtomic(const fs::path& path, std::string_view text) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    fs::path temp = path;
    temp += std::string(kTempSuffix);

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Could not write " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        Log::Error("Could not write " + path.string() + ": " + std::strerror(savedErrno ? savedErrno : errno));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error("Could not replace " + path.string() + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    if (path.has_parent_path()) {
        const int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return true;
}

DataFolder::DataFolder(fs::path folder) : folder_(std::move(folder)) {}

void DataFolder::SetPath(fs::path folder) { folder_ = std::move(folder); }

bool DataFolder::Exists(std::string_view name) const {
    std::error_code ec;
    return fs::exists(FilePath(name), ec);
}

int DataFolder::RemoveStrayTemporaryFiles() const {
    std::error_code ec;
    int removed = 0;
    if (folder_.empty() || !fs::is_directory(folder_, ec)) return 0;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > kTempSuffix.size() && name.ends_with(kTempSuffix)) {
            if (fs::remove(entry.path(), ec)) ++removed;
        }
    }
    return removed;
}

}  // namespace engine
