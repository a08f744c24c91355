/*
 * Reads the level list from JSON: a "levels" array whose entries each hold a "files" array of
 * names. Load fetches the text and Parse checks and copies it in one pass. The first bad entry
 * ends the work with a message that names its place, so a caller gets the whole list or none.
 */
#include "tools/level/LevelList.h"

#include <fstream>
#include <sstream>

#include "platform/core/Json.h"

namespace Quarrytone::Tumblewick {

std::optional<LevelList> LevelList::Parse(std::string_view text, const std::string& name, std::string* error) {
    const auto fail = [&](const std::string& why) -> std::optional<LevelList> {
        // Callers may pass a null error when they need no message.
        if (error) *error = name + ": " + why;
        return std::nullopt;
    };
    std::string reason;
    const std::optional<engine::JsonDocument> doc = engine::JsonDocument::Parse(text, &reason);
    if (!doc) return fail("not valid JSON (" + reason + ")");
    const engine::JsonNode levels = doc->Root()["levels"];
    if (!levels.IsArray()) return fail("\"levels\" is missing or not a list");
    LevelList list;
    // An empty "levels" or "files" array is accepted and gives an empty list.
    for (std::size_t i = 0; i < levels.Size(); ++i) {
        const std::string where = "\"levels\"[" + std::to_string(i) + "]";
        const engine::JsonNode files = levels.At(i)["files"];
        if (!files.IsArray()) return fail(where + ".\"files\" is missing or not a list");
        std::vector<std::string> level;
        for (std::size_t k = 0; k < files.Size(); ++k) {
            if (!files.At(k).IsString() || files.At(k).AsText().empty()) {
                return fail(where + ".\"files\"[" + std::to_string(k) + "] is not a file name");
            }
            // Entries name content files: a path that leaves the content folder is refused.
            const std::filesystem::path entry(files.At(k).AsText());
            // On Windows a name such as C:x is not absolute yet still names a drive, hence the
            // second test.
            bool escapes = entry.is_absolute() || entry.has_root_name();
            // Whole path parts are compared: a/../b is refused, while a..b is an ordinary name.
            for (const auto& part : entry) escapes = escapes || part == "..";
            if (escapes) return fail(where + ".\"files\"[" + std::to_string(k) + "] leaves the content folder");
            level.push_back(files.At(k).AsText());
        }
        list.files.push_back(std::move(level));
    }
    return list;
}

std::optional<LevelList> LevelList::Load(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.string(), error);
}

}  // namespace Quarrytone::Tumblewick
