#include "level/LevelFile.h"

#include "platform/core/ContentLocator.h"

namespace Quarrytone::Tumblewick {

LevelFile LevelFile::FromContent(std::string relativePath) {
    std::string path = relativePath;
    return LevelFile(std::move(relativePath), [path = std::move(path)] { return engine::ContentLocator::ReadText(path); });
}

LevelFile LevelFile::FromText(std::string name, std::string text) {
    return LevelFile(std::move(name), [text = std::move(text)]() -> std::optional<std::string> { return text; });
}

std::optional<std::string> LevelFile::ReadText() const {
    if (!reader_) return std::nullopt;
    return reader_();
}

}  // namespace Quarrytone::Tumblewick
