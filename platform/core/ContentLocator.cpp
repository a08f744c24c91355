#include "platform/core/ContentLocator.h"

#include <cstdlib>

#include <SDL.h>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace engine {

std::vector<fs::path> ContentLocator::DefaultFolders() {
    std::vector<fs::path> folders;
    if (const char* env = std::getenv("TUMBLEWICK_CONTENT_DIR"); env && *env) folders.emplace_back(env);
#ifdef TW_SOURCE_CONTENT_DIR
    folders.emplace_back(TW_SOURCE_CONTENT_DIR);
#endif
#ifdef TW_GENERATED_CONTENT_DIR
    folders.emplace_back(TW_GENERATED_CONTENT_DIR);
#endif
    if (char* base = SDL_GetBasePath()) {
        folders.emplace_back(fs::path(base) / "content");
        SDL_free(base);
    }
    return folders;
}

std::optional<fs::path> ContentLocator::Find(std::string_view relativePath) {
    const fs::path rel(relativePath);
    if (rel.is_absolute()) {
        std::error_code ec;
        return fs::exists(rel, ec) ? std::optional<fs::path>(rel) : std::nullopt;
    }
    for (const fs::path& folder : DefaultFolders()) {
        std::error_code ec;
        fs::path candidate = folder / rel;
        if (fs::exists(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> ContentLocator::ReadText(std::string_view relativePath) {
    const auto path = Find(relativePath);
    if (!path) {
        Log::Error("Content file not found: " + std::string(relativePath));
        return std::nullopt;
    }
    auto text = ReadTextFile(*path);
    if (!text) Log::Error("Could not read content file " + path->string());
    return text;
}

}  // namespace engine
