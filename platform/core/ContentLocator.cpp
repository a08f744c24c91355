#include "platform/core/ContentLocator.h"

#include <cstdlib>
#include <memory>

#include <SDL.h>

#include "platform/core/DevelopmentContent.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

struct RwCloser {
    void operator()(SDL_RWops* rw) const {
        if (rw) SDL_RWclose(rw);
    }
};
using RwHandle = std::unique_ptr<SDL_RWops, RwCloser>;

// Every content file is opened here: the first folder that has `path`, or `path` itself when it
// is absolute. `where` receives the path that opened.
RwHandle Open(const std::vector<fs::path>& folders, std::string_view path, fs::path* where) {
    const fs::path rel(path);
    if (rel.empty()) return nullptr;
    const auto tryOpen = [where](const fs::path& candidate) {
        // A folder opens as a file on some systems and reads as nothing; it is no content file.
        std::error_code ec;
        if (fs::is_directory(candidate, ec)) return RwHandle();
        RwHandle rw(SDL_RWFromFile(candidate.string().c_str(), "rb"));
        if (rw && where) *where = candidate;
        return rw;
    };
    if (rel.is_absolute()) return tryOpen(rel);
    for (const fs::path& folder : folders) {
        if (RwHandle rw = tryOpen(folder / rel)) return rw;
    }
    return nullptr;
}

}  // namespace

ContentLocator::ContentLocator() : folders_(DefaultFolders()) {}

ContentLocator::ContentLocator(std::vector<fs::path> folders) : folders_(std::move(folders)) {}

std::vector<std::vector<fs::path>> ContentLocator::RootCandidates() {
    std::vector<std::vector<fs::path>> roots;
#if defined(__ANDROID__)
    roots.push_back({fs::path()});  // relative paths reach the package's assets
#else
    if (char* base = SDL_GetBasePath()) {
        const fs::path folder(base);
        SDL_free(base);
        roots.push_back({folder / "content"});
        roots.push_back({(folder / ".." / "share" / "tumblewick" / "content").lexically_normal()});
    }
    if (std::vector<fs::path> development = DevelopmentContentFolders(); !development.empty()) {
        roots.push_back(std::move(development));
    }
#endif
    return roots;
}

namespace {

std::string Joined(const std::vector<fs::path>& folders, const char* separator) {
    std::string text;
    for (const fs::path& folder : folders) {
        if (!text.empty()) text += separator;
        text += folder.empty() ? std::string("the app package's assets") : folder.string();
    }
    return text;
}

}  // namespace

std::vector<fs::path> ContentLocator::ChooseRoot(const std::vector<std::vector<fs::path>>& candidates) {
    for (const std::vector<fs::path>& root : candidates) {
        std::error_code ec;
        if (!root.empty() && (root.front().empty() || fs::is_directory(root.front(), ec))) return root;
    }
    return {};
}

std::vector<fs::path> ContentLocator::DefaultFolders() {
    std::vector<fs::path> folders;
    if (const char* env = std::getenv("TUMBLEWICK_CONTENT_DIR"); env && *env) folders.emplace_back(env);
    const std::vector<fs::path> root = ChooseRoot(RootCandidates());
    folders.insert(folders.end(), root.begin(), root.end());
    return folders;
}

std::string ContentLocator::DescribeRoot() {
    const std::vector<std::vector<fs::path>> candidates = RootCandidates();
    if (const std::vector<fs::path> root = ChooseRoot(candidates); !root.empty()) return Joined(root, " + ");
    std::vector<fs::path> all;
    for (const auto& root : candidates) all.insert(all.end(), root.begin(), root.end());
    return "none of " + (all.empty() ? std::string("(no folder to look in)") : Joined(all, ", "));
}

std::optional<std::string> ContentLocator::Read(std::string_view path) const {
    RwHandle rw = Open(folders_, path, nullptr);
    if (!rw) return std::nullopt;
    std::string bytes;
    // One allocation of the file's size where it is known: growing by doubling up to a music
    // file's size would leave megabytes with the allocator.
    const Sint64 size = SDL_RWsize(rw.get());
    if (size > 0) bytes.reserve(static_cast<std::size_t>(size));
    char chunk[64 * 1024];
    for (;;) {
        const std::size_t got = SDL_RWread(rw.get(), chunk, 1, sizeof chunk);
        if (got == 0) break;
        bytes.append(chunk, got);
    }
    // A read that ends early (an I/O error) is no file.
    if (size > 0 && bytes.size() != static_cast<std::size_t>(size)) return std::nullopt;
    return bytes;
}

bool ContentLocator::Exists(std::string_view path) const { return Open(folders_, path, nullptr) != nullptr; }

std::optional<fs::path> ContentLocator::Find(std::string_view path) const {
    fs::path where;
    if (!Open(folders_, path, &where)) return std::nullopt;
    return where;
}

}  // namespace engine
