/*
 * Both factories pack their source into a stored callable, so ReadText treats content files and
 * in-memory text alike and runs the reader again on each call.
 */
#include "level/LevelFile.h"

#include "platform/core/ContentLocator.h"

namespace Quarrytone::Tumblewick {

LevelFile LevelFile::FromContent(std::string path, engine::ContentLocator content) {
    // The copy comes first because the capture below moves path into the reader.
    std::string name = path;
    return LevelFile(std::move(name), [path = std::move(path), content = std::move(content)] { return content.Read(path); });
}

LevelFile LevelFile::FromText(std::string name, std::string text) {
    return LevelFile(std::move(name), [text = std::move(text)]() -> std::optional<std::string> { return text; });
}

std::optional<std::string> LevelFile::ReadText() const {
    if (!reader_) return std::nullopt;
    return reader_();
}

}  // namespace Quarrytone::Tumblewick
