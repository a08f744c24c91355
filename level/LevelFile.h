#pragma once
// A level file as the game configures it: a name for messages and a way to read its text.
// Reading happens only when asked (a LevelData parses its file the first time a value is read).

#include <functional>
#include <optional>
#include <string>

#include "platform/core/ContentLocator.h"

namespace Quarrytone::Tumblewick {

class LevelFile {
public:
    // Returns the whole text of the file, or nullopt when it cannot be read.
    using Reader = std::function<std::optional<std::string>()>;

    LevelFile() = default;
    LevelFile(std::string name, Reader reader) : name_(std::move(name)), reader_(std::move(reader)) {}

    // A content file (a path inside the content folders, or an absolute path) read through
    // `content`, by default the game's content folders.
    static LevelFile FromContent(std::string path, engine::ContentLocator content = {});
    // A level held in memory (tools, tests, benchmarks); `name` is used in messages.
    static LevelFile FromText(std::string name, std::string text);

    const std::string& Name() const { return name_; }
    // The file's text; nullopt when it has no reader or the read fails.
    std::optional<std::string> ReadText() const;

private:
    std::string name_;
    Reader reader_;
};

}  // namespace Quarrytone::Tumblewick
