#pragma once
// A level object's maze as rooms and the walls between them, for the level tool: which walls the
// game builds (with the outline of every wall piece, from the same corner math as the level
// builder), which ones the level file leaves out, and which rooms each wall separates.
//
// Rooms: the start room (where the balls are placed, the maze centre), the outside, and the cells
// of the grid (circle: ring band k between ring k and ring k + 1, section j; square: cell (x, y);
// triangle: the upward cells and the downward gaps between them). Walls inside the open middle
// room are never built and always link their two rooms. Outlines are in the maze node's frame
// (the triangle's container offset is applied), as seen looking along +z with x right and y up.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelData.h"
#include "level/MazeSettings.h"
#include "platform/core/Math.h"

namespace Quarrytone::Tumblewick {

class MazeModel {
public:
    // The removed-wall table a wall's flag lives in.
    enum class Table { CircleRing, CircleRadial, SquareVertical, SquareHorizontal, TriangleLeft, TriangleRight, TriangleBottom };

    // c1..c4 of one wall piece's cross-section.
    using Quad = std::array<engine::Vec2, 4>;

    struct Wall {
        Table table = Table::CircleRing;
        int a = 0, b = 0;         // its flag is table[a][b] of the level file
        int roomA = 0, roomB = 0; // the rooms on either side
        bool removed = false;     // left out by the level file
        bool inner = false;       // inside the open middle room: never built, always open
        std::vector<Quad> pieces; // the pieces it is built of (also computed when it is left out)
        // The middle of the wall's grid line (ring arc, radial line, grid segment or triangle
        // side, without thickness): where a ball passes when it goes through, and the point the
        // maze's symmetries move.
        engine::Vec2 middle{0.0f};

        bool Open() const { return removed || inner; }
    };

    // Builds the model of a parsed level file. nullopt, with the reason in `error`, when the file
    // has no tables to build from (refused or unreadable file, unknown maze kind).
    static std::optional<MazeModel> Build(LevelData& level, const MazeSettings& settings, std::string* error = nullptr);

    LevelData::Type Kind() const { return kind_; }
    // The grid's kind and counts ("circle 2 12"): mazes of one shape have the same walls in the
    // same order, so they can be compared wall by wall.
    std::string Shape() const;
    int RoomCount() const { return static_cast<int>(roomNames_.size()); }
    int Outside() const { return outside_; }
    // Rooms of the open middle (several cells joined by never-built walls, or one room); empty
    // when the maze has no middle room.
    const std::vector<int>& StartRooms() const { return startRooms_; }
    const std::string& RoomName(int room) const { return roomNames_[static_cast<std::size_t>(room)]; }
    const std::vector<Wall>& Walls() const { return walls_; }

    // Pieces the game builds: the pieces of every wall that is neither left out nor inner.
    int BuiltPieceCount() const;
    // Outlines of every built piece.
    std::vector<Quad> BuiltPieces() const;

    // Walls between a room and the outside that the file leaves out: the ways out of the maze.
    std::vector<const Wall*> Exits() const;
    // A readable place of a border wall ("ring 2 section 3", "left border row 4", "base cell 1").
    std::string DescribeBorderWall(const Wall& wall) const;

    // Fewest walls crossed from the start room to each room through open walls; -1 where
    // unreachable (every room when there is no start room).
    std::vector<int> DistancesFromStart() const;

    // Whether a point (maze node frame) lies strictly inside the start room's region.
    bool InsideStartRoom(engine::Vec2 p) const;

private:
    int AddRoom(std::string name);
    void BuildCircle(LevelData& level, const MazeSettings& settings);
    void BuildSquare(LevelData& level, const MazeSettings& settings);
    void BuildTriangle(LevelData& level, const MazeSettings& settings);

    LevelData::Type kind_ = LevelData::Type::Circle;
    int outside_ = 0;
    std::vector<int> startRooms_;
    std::vector<std::string> roomNames_;
    std::vector<Wall> walls_;
    // Start room region: circle radius, square half-side, or the inner triangle's corners.
    float startRadius_ = 0.0f;
    float startHalfSide_ = 0.0f;
    std::array<engine::Vec2, 3> startTriangle_{};
    // The file's two counts (rings and sections, middle and outer, inner and outer).
    int firstCount_ = 0;
    int secondCount_ = 0;
    // Describing border walls needs the grid's size.
    int gridSide_ = 0;
    int ringCount_ = 0;
};

}  // namespace Quarrytone::Tumblewick
