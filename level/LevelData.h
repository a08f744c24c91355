#pragma once
// One level object's level file and its parsed values. The file is read and parsed the first time
// any value is asked for and the values are kept for the rest of the run; the parsed JSON document
// itself is dropped once the values are taken from it.
//
// A file that cannot be read, is not JSON or whose root is not an object logs one error naming the
// file and is not tried again: every value then keeps its initial value (Circle, counts 0, tables
// absent), so the level object is built without walls. A malformed removed list (odd number of
// pieces, a piece that is not an integer, a pair outside its table) logs an error naming the file,
// the key and the bad piece, and is skipped as a whole. Counts too large to build are refused the
// same way and leave the kind's tables absent (no walls).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelFile.h"

namespace engine {
class JsonNode;
}

namespace Quarrytone::Tumblewick {

class LevelData {
public:
    enum class Type : std::int32_t { Circle = 0, Square = 1, Triangle = 2 };

    // Indexed [outer list][entry]; true means that wall is left out.
    using Table = std::vector<std::vector<bool>>;

    // Largest mazes a file may ask for; beyond these, building would take too much time or memory.
    static constexpr int kMaxRings = 64;      // numInnerRings + 2
    static constexpr int kMaxSections = 360;  // numStraightWalls
    // rings x sections: as many cells as the largest square grid, so no small file can ask for a
    // maze of hundreds of thousands of pieces.
    static constexpr int kMaxCircleCells = 4096;
    static constexpr int kMaxGridSide = 64;   // square cells per side, triangle rows

    explicit LevelData(LevelFile levelFile);

    // Reads and parses the file unless that was done (or failed) before. Safe to call any time.
    void Load();
    // Parses a level file's text into this object; false (with an error logged) when the text is
    // not JSON or its root is not an object.
    bool ParseLevelFile(std::string_view contents);
    void ParseCircleJson(const engine::JsonNode& json);
    void ParseSquareJson(const engine::JsonNode& json);
    void ParseTriangleJson(const engine::JsonNode& json);

    const LevelFile& GetLevelFile() const { return levelFile; }
    bool IsLoaded() const { return isLoaded; }
    // True once a read or parse of the file failed; it is not retried.
    bool LoadFailed() const { return loadFailed; }

    // Each of these loads the file first when it has not been loaded yet.
    Type LevelType();
    int NumInnerRings();
    int NumStraightWalls();
    const std::optional<Table>& RemovedCircleWalls();
    const std::optional<Table>& RemovedStraightWalls();
    int GridMiddleSize();
    int GridOuterSize();
    const std::optional<Table>& RemovedVerticalWalls();
    const std::optional<Table>& RemovedHorizontalWalls();
    int InnerTriangleSize();
    int NumOuterTriangles();
    const std::optional<Table>& RemovedLeftWalls();
    const std::optional<Table>& RemovedRightWalls();
    const std::optional<Table>& RemovedBottomWalls();

private:
    void EnsureLoaded() {
        if (!isLoaded) Load();
    }
    // Logs a refused count and returns false when `value` exceeds `limit` or is below `minimum`.
    bool CheckCount(std::string_view what, long long value, long long minimum, long long limit);
    // Marks every pair of `text` in `table`; a malformed list is reported and nothing is marked.
    void ApplyRemovedList(std::string_view key, std::string_view text, Table& table);
    void Error(std::string_view message) const;

    LevelFile levelFile;
    bool isLoaded = false;
    bool loadFailed = false;
    Type levelType = Type::Circle;
    int numInnerRings = 0;
    int numStraightWalls = 0;
    std::optional<Table> removedCircleWalls;
    std::optional<Table> removedStraightWalls;
    int gridMiddleSize = 0;
    int gridOuterSize = 0;
    std::optional<Table> removedVerticalWalls;
    std::optional<Table> removedHorizontalWalls;
    int innerTriangleSize = 0;
    int numOuterTriangles = 0;
    std::optional<Table> removedLeftWalls;
    std::optional<Table> removedRightWalls;
    std::optional<Table> removedBottomWalls;
};

}  // namespace Quarrytone::Tumblewick
