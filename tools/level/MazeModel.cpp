/*
 * Turns a loaded level into a graph: numbered rooms, and wall positions that each join two of them
 * and carry outlines and a middle point. Build checks the level and hands it to the builder for
 * its kind, which fills the rooms, the walls and the measures of the start room; the other public
 * queries only read these. The space around the maze is a room as well, so an exit is a removed
 * wall touching it, and a search from the start also finds the way out.
 */
#include "tools/level/MazeModel.h"

#include <cmath>
#include <deque>

#include "level/CircleMazeGeometry.h"
#include "level/SquareMazeGeometry.h"
#include "level/TriangleMazeGeometry.h"

namespace Quarrytone::Tumblewick {

using engine::Vec2;

namespace {

// Keeps the helper's corner order and moves each corner by offset. Only the triangle walls pass
// one, to bring them to the same origin as the start triangle.
MazeModel::Quad Outline(const WallCorners& c, Vec2 offset = Vec2(0.0f)) {
    return {Vec2(c[0]) + offset, Vec2(c[1]) + offset, Vec2(c[2]) + offset, Vec2(c[3]) + offset};
}

// Nothing is checked here: the builders' loops must stay within the sizes of the tables that the
// level made from the same counts.
bool Flag(const LevelData::Table& table, int a, int b) {
    return table[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
}

// Positive when b points counter-clockwise from a: (1, 0) and (0, 1) give 1.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

std::string Cell(const char* what, int a, int b) {
    return std::string(what) + " (" + std::to_string(a) + ", " + std::to_string(b) + ")";
}

}  // namespace

// Numbers are handed out in sequence without gaps. The circle and square builders rely on this
// when they work out a room's number from the first one of a block.
int MazeModel::AddRoom(std::string name) {
    roomNames_.push_back(std::move(name));
    return static_cast<int>(roomNames_.size()) - 1;
}

// The level must have been loaded before. The tables are tested for each kind because the builders
// dereference them without looking.
std::optional<MazeModel> MazeModel::Build(LevelData& level, const MazeSettings& settings, std::string* error) {
    const auto fail = [&](const char* why) -> std::optional<MazeModel> {
        if (error) *error = why;
        return std::nullopt;
    };
    MazeModel model;
    model.kind_ = level.LevelType();
    if (level.LoadFailed()) return fail("the level file could not be read or parsed");
    switch (model.kind_) {
        case LevelData::Type::Circle:
            if (!level.RemovedCircleWalls() || !level.RemovedStraightWalls() || level.RemovedCircleWalls()->empty()) {
                return fail("the circle maze's counts were refused");
            }
            model.BuildCircle(level, settings);
            return model;
        case LevelData::Type::Square:
            if (!level.RemovedVerticalWalls() || !level.RemovedHorizontalWalls()) return fail("the square maze's counts were refused");
            model.BuildSquare(level, settings);
            return model;
        case LevelData::Type::Triangle:
            if (!level.RemovedLeftWalls() || !level.RemovedRightWalls() || !level.RemovedBottomWalls()) {
                return fail("the triangle maze's counts were refused");
            }
            model.BuildTriangle(level, settings);
            return model;
    }
    // Reached when the level's number matches none of the three kinds.
    return fail("\"levelType\" is not 0, 1 or 2: the game builds no walls for it");
}

// Lays r + 2 rings of walls with r + 1 bands of rooms between them, each cut into n sections. With
// r = 2 and n = 8 there are 4 rings and 3 bands: 24 section rooms besides the start room and the
// outside, 32 ring walls and 24 radial walls.
void MazeModel::BuildCircle(LevelData& level, const MazeSettings& settings) {
    const int r = level.NumInnerRings();
    const int n = level.NumStraightWalls();
    const auto& rings = *level.RemovedCircleWalls();
    const auto& layers = *level.RemovedStraightWalls();
    ringCount_ = r + 2;
    firstCount_ = r;
    secondCount_ = n;
    startRooms_ = {AddRoom("start room")};
    outside_ = AddRoom("outside");
    startRadius_ = settings.circleInnerSize;
    const int firstBand = RoomCount();
    // Added band by band and section by section, the order in which the lookup below counts.
    for (int k = 0; k <= r; ++k) {
        for (int j = 0; j < n; ++j) AddRoom("band " + std::to_string(k) + " section " + std::to_string(j));
    }
    // Band -1 is the start room, band r + 1 the outside.
    const auto band = [&](int k, int j) {
        // The section is ignored for the start room and the outside, so all walls of ring 0 share
        // the start room and all walls of the last ring share the outside.
        if (k < 0) return startRooms_.front();
        if (k > r) return outside_;
        return firstBand + k * n + j;
    };
    if (n <= 0) {  // no sections: the game builds no wall at all
        // One wall without pieces joins the start room to the outside. It is marked inner and not
        // removed, so Exits does not list it. Returning here also keeps the division by n below
        // from meeting zero.
        walls_.push_back({Table::CircleRing, 0, 0, startRooms_.front(), outside_, false, true, {}});
        return;
    }
    const float angle = 360.0f / static_cast<float>(n);
    // Each section's arc is drawn as short pieces. With 8 sections and a smoothness of 3, a
    // section spans 45 degrees and a piece 15.
    const float step = angle / settings.circleSmoothness;
    for (int i = 0; i <= r + 1; ++i) {
        const float radius = i == 0 ? settings.circleInnerSize : CircleMazeGeometry::RingRadius(settings, r, i);
        for (int j = 0; j < n; ++j) {
            // Ring i has band i - 1 on its inner side and band i on its outer side.
            Wall wall{Table::CircleRing, i, j, band(i - 1, j), band(i, j), Flag(rings, i, j), false, {}};
            const float start = angle * static_cast<float>(j);
            wall.middle = CircleMazeGeometry::Direction(start + angle * 0.5f) * radius;
            // Counts from 1 in floats, since the smoothness is used as a float throughout. With
            // 15-degree pieces, section 2 starts at 90 degrees and its three pieces start at 90,
            // 105 and 120.
            for (float b = 1.0f; b < settings.circleSmoothness + 1.0f; b += 1.0f) {
                wall.pieces.push_back(
                    Outline(CircleMazeGeometry::RingPiece(settings, radius, start + step * (b - 1.0f), start + step * b)));
            }
            walls_.push_back(std::move(wall));
        }
    }
    for (int k = 0; k <= r; ++k) {
        const float outer = CircleMazeGeometry::RingRadius(settings, r, k + 1);
        const float inner = CircleMazeGeometry::RingRadius(settings, r, k);
        // Adding n before taking the remainder keeps the index from going negative: with 8
        // sections, wall 0 joins sections 7 and 0 and so closes the circle.
        for (int j = 0; j < n; ++j) {
            // Radial wall j stands at the boundary between sections j - 1 and j.
            Wall wall{Table::CircleRadial, k, j, band(k, (j + n - 1) % n), band(k, j), Flag(layers, k, j), false, {}};
            wall.middle = CircleMazeGeometry::Direction(angle * static_cast<float>(j)) * ((outer + inner) * 0.5f);
            wall.pieces.push_back(
                Outline(CircleMazeGeometry::StraightWall(settings, angle * static_cast<float>(j), outer, inner)));
            walls_.push_back(std::move(wall));
        }
    }
}

// The grid has a middle block of m by m cells with o cells on each side of it. With m = 2 and o =
// 3 it is 8 cells wide, which gives 64 rooms besides the outside and 72 wall positions in each
// direction.
void MazeModel::BuildSquare(LevelData& level, const MazeSettings& settings) {
    const int m = level.GridMiddleSize();
    const int o = level.GridOuterSize();
    const int n = m + 2 * o;
    const auto& vertical = *level.RemovedVerticalWalls();
    const auto& horizontal = *level.RemovedHorizontalWalls();
    gridSide_ = n;
    firstCount_ = m;
    secondCount_ = o;
    outside_ = AddRoom("outside");
    // An empty grid leaves the model with the outside alone: no walls and no start rooms.
    if (n < 1) return;
    const int firstCell = RoomCount();
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) AddRoom(Cell("cell", x, y));
    }
    // Any position off the grid is the outside, so border walls need no case of their own. Inside,
    // cells count row by row as they were added: in a grid 8 wide, cell (3, 2) is the 20th, at
    // firstCell + 19.
    const auto cell = [&](int x, int y) { return x < 0 || y < 0 || x >= n || y >= n ? outside_ : firstCell + y * n + x; };
    if (m >= 1) {
        // The middle block starts after o cells: with m = 2 and o = 3 it covers 3 and 4 in both
        // directions. Each of its cells is listed as a start room.
        for (int y = o; y < o + m; ++y) {
            for (int x = o; x < o + m; ++x) startRooms_.push_back(cell(x, y));
        }
    }
    const float size = settings.squareLevelSize;
    // squareLevelSize is half the side of the whole square. A size of 4 with 8 cells gives cells
    // of side 1, and a middle block of 2 cells then has a half side of 1.
    const float c = 2.0f * size / static_cast<float>(n);
    startHalfSide_ = static_cast<float>(m) * c * 0.5f;
    const auto point = [&](int x, int y) { return SquareMazeGeometry::GridPoint(size, c, x, y); };
    for (int x = 0; x <= n; ++x) {
        for (int y = 0; y < n; ++y) {
            const bool inner = SquareMazeGeometry::VertWallInsideRoom(x, y, m, o);
            // A wall inside the middle room is marked inner and its flag in the file is ignored,
            // so the two marks exclude each other.
            Wall wall{Table::SquareVertical, x, y, cell(x - 1, y), cell(x, y), !inner && Flag(vertical, x, y), inner, {}};
            wall.pieces.push_back(Outline(SquareMazeGeometry::VertWall(settings, point(x, y), point(x, y + 1))));
            wall.middle = (point(x, y) + point(x, y + 1)) * 0.5f;
            walls_.push_back(std::move(wall));
        }
    }
    // The same scheme turned round: here y runs over the n + 1 lines and x over the cells, and the
    // horizontal table is indexed to match.
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y <= n; ++y) {
            const bool inner = SquareMazeGeometry::HorWallInsideRoom(x, y, m, o);
            Wall wall{Table::SquareHorizontal, x, y, cell(x, y - 1), cell(x, y), !inner && Flag(horizontal, x, y), inner, {}};
            wall.pieces.push_back(Outline(SquareMazeGeometry::HorWall(settings, point(x, y), point(x + 1, y))));
            wall.middle = (point(x, y) + point(x + 1, y)) * 0.5f;
            walls_.push_back(std::move(wall));
        }
    }
}

// The inner triangle lies outer rows in from each of the three sides, hence the 3 in the row
// count. With inner = 2 and outer = 1 there are 5 rows, holding 15 upward cells and 10 gaps. Walls
// are made from the upward cells alone: each gap lies between three of them, so its sides are
// covered once, without a pass of its own.
void MazeModel::BuildTriangle(LevelData& level, const MazeSettings& settings) {
    const int inner = level.InnerTriangleSize();
    const int outer = level.NumOuterTriangles();
    const int rows = inner + 3 * outer;
    const auto& left = *level.RemovedLeftWalls();
    const auto& right = *level.RemovedRightWalls();
    const auto& bottom = *level.RemovedBottomWalls();
    gridSide_ = rows;
    firstCount_ = inner;
    secondCount_ = outer;
    outside_ = AddRoom("outside");
    const TriangleMazeGeometry::Frame frame = TriangleMazeGeometry::MakeFrame(settings.triangleLevelSize);
    const Vec2 offset(TriangleMazeGeometry::ContainerOffset(frame));
    if (rows >= 1 && inner >= 1) {
        // The inner triangle is the whole one shrunk about its centroid, the maze node's origin.
        const float k = static_cast<float>(inner) / static_cast<float>(rows);
        // With 2 inner rows out of 5 the corners are scaled by 0.4. The offset has to be added
        // first, since the scaling is about the origin.
        startTriangle_ = {(frame.bl + offset) * k, (frame.br + offset) * k, (frame.top + offset) * k};
    }
    if (rows < 1) return;
    // Upward cell (r, i) and the downward gap (r, i) to its right, below cell (r + 1, i).
    std::vector<int> up, down;
    std::vector<int> rowStart;
    for (int r = 0; r < rows; ++r) {
        // Rows get shorter towards the top, so the start of each is stored: 0, 5, 9, 12 and 14 for
        // five rows.
        rowStart.push_back(static_cast<int>(up.size()));
        for (int i = 0; i < rows - r; ++i) {
            up.push_back(AddRoom(Cell("cell", r, i)));
            // The last cell of a row has no gap to its right. The -1 holds its place so that one
            // index serves both lists; the wall code below uses the outside there and does not
            // look it up.
            down.push_back(i < rows - r - 1 ? AddRoom(Cell("gap", r, i)) : -1);
        }
    }
    const auto upRoom = [&](int r, int i) { return up[static_cast<std::size_t>(rowStart[static_cast<std::size_t>(r)] + i)]; };
    const auto downRoom = [&](int r, int i) {
        return down[static_cast<std::size_t>(rowStart[static_cast<std::size_t>(r)] + i)];
    };
    if (inner >= 1) {
        // With 5 rows, inner = 2 and outer = 1, these are cells 1 and 2 of row 1 and cell 1 of row
        // 2. Only upward cells are listed, not the gap between them.
        for (int r = outer; r < outer + inner; ++r) {
            for (int i = outer; i <= rows - r - outer - 1; ++i) startRooms_.push_back(upRoom(r, i));
        }
    }
    const float t = settings.wallThickness;
    for (int r = 0; r < rows; ++r) {
        for (int i = 0; i < rows - r; ++i) {
            // The tables count a wall's second index from the row number on, not from 0: cell 1 of
            // row 2 is entry 3. DescribeBorderWall takes the row off again.
            const int entry = r + i;
            const TriangleMazeGeometry::Cell c = TriangleMazeGeometry::MakeCell(frame, rows, r, i, t);
            // The same cell with a thickness of zero. Outlines come from c, while the middles come
            // from this one and so do not depend on the wall thickness.
            const TriangleMazeGeometry::Cell line = TriangleMazeGeometry::MakeCell(frame, rows, r, i, 0.0f);
            const int self = upRoom(r, i);
            const bool leftInner = TriangleMazeGeometry::LeftWallInsideInner(rows, r, i, inner, outer);
            // To the left lies the gap of the previous cell in the row; the first cell stands on
            // the triangle's left side and borders the outside.
            Wall leftWall{Table::TriangleLeft, r, entry, self, i == 0 ? outside_ : downRoom(r, i - 1),
                          !leftInner && Flag(left, r, entry), leftInner, {}};
            leftWall.pieces.push_back(
                Outline(TriangleMazeGeometry::LeftWall(settings, c.p1, c.apex, frame.lDir, frame.rDir), offset));
            leftWall.middle = (line.p1 + line.apex) * 0.5f + offset;
            walls_.push_back(std::move(leftWall));

            const bool rightInner = TriangleMazeGeometry::RightWallInsideInner(rows, r, i, inner, outer);
            // To the right lies the cell's own gap, except for the last cell of the row, which
            // stands on the right side.
            Wall rightWall{Table::TriangleRight, r, entry, self, i == rows - r - 1 ? outside_ : downRoom(r, i),
                           !rightInner && Flag(right, r, entry), rightInner, {}};
            rightWall.pieces.push_back(
                Outline(TriangleMazeGeometry::RightWall(settings, c.p2, c.apex, frame.lDir, frame.rDir), offset));
            rightWall.middle = (line.p2 + line.apex) * 0.5f + offset;
            walls_.push_back(std::move(rightWall));

            const bool bottomInner = TriangleMazeGeometry::BottomWallInsideInner(rows, r, i, inner, outer);
            // Below lies the gap of the row underneath with the same index; row 0 stands on the
            // base.
            Wall bottomWall{Table::TriangleBottom, r, entry, self, r == 0 ? outside_ : downRoom(r - 1, i),
                            !bottomInner && Flag(bottom, r, entry), bottomInner, {}};
            bottomWall.pieces.push_back(
                Outline(TriangleMazeGeometry::BottomWall(settings, c.p1, c.p2, frame.lDir, frame.rDir), offset));
            bottomWall.middle = (line.p1 + line.p2) * 0.5f + offset;
            walls_.push_back(std::move(bottomWall));
        }
    }
}

// Kind and both counts as one text, such as "square 2 3". Build returns a model for three kinds
// only, so what is neither circle nor square is a triangle.
std::string MazeModel::Shape() const {
    const char* kind = kind_ == LevelData::Type::Circle ? "circle" : kind_ == LevelData::Type::Square ? "square" : "triangle";
    return std::string(kind) + " " + std::to_string(firstCount_) + " " + std::to_string(secondCount_);
}

// Counts pieces, not walls: a ring wall has as many as the smoothness asks for, a wall of any
// other table has one.
int MazeModel::BuiltPieceCount() const {
    int count = 0;
    for (const Wall& wall : walls_) {
        if (!wall.Open()) count += static_cast<int>(wall.pieces.size());
    }
    return count;
}

// Skips the same walls as BuiltPieceCount, so the list has as many entries as that count.
std::vector<MazeModel::Quad> MazeModel::BuiltPieces() const {
    std::vector<Quad> out;
    for (const Wall& wall : walls_) {
        if (!wall.Open()) out.insert(out.end(), wall.pieces.begin(), wall.pieces.end());
    }
    return out;
}

// The pointers lead into this model's wall list and are valid only as long as it is. Inner walls
// are left out even where they touch the outside, because the test asks for removed.
std::vector<const MazeModel::Wall*> MazeModel::Exits() const {
    std::vector<const Wall*> out;
    for (const Wall& wall : walls_) {
        if (wall.removed && (wall.roomA == outside_ || wall.roomB == outside_)) out.push_back(&wall);
    }
    return out;
}

std::string MazeModel::DescribeBorderWall(const Wall& wall) const {
    const std::string a = std::to_string(wall.a), b = std::to_string(wall.b);
    switch (wall.table) {
        case Table::CircleRing: return "ring " + a + " section " + b;
        case Table::CircleRadial: return "radial wall " + b + " of layer " + a;
        case Table::SquareVertical: return (wall.a == 0 ? "left border row " : "right border row ") + b;
        case Table::SquareHorizontal: return (wall.b == 0 ? "top border column " : "bottom border column ") + a;
        case Table::TriangleLeft: return "left side row " + a;
        case Table::TriangleRight: return "right side row " + a;
        // The second index includes the row, so subtracting the row gives the cell's place within
        // it; on the base the row is 0 and entry 3 is cell 3.
        case Table::TriangleBottom: return "base cell " + std::to_string(wall.b - wall.a);
    }
    return {};
}

// Breadth-first search over the open walls. The result has one entry per room: the fewest walls
// crossed from the nearest start room, or -1 where no way leads. The entry of the outside is the
// length of the shortest way out.
std::vector<int> MazeModel::DistancesFromStart() const {
    std::vector<std::vector<int>> links(static_cast<std::size_t>(RoomCount()));
    for (const Wall& wall : walls_) {
        if (!wall.Open()) continue;
        links[static_cast<std::size_t>(wall.roomA)].push_back(wall.roomB);
        links[static_cast<std::size_t>(wall.roomB)].push_back(wall.roomA);
    }
    std::vector<int> distance(static_cast<std::size_t>(RoomCount()), -1);
    std::deque<int> queue;
    // All start rooms enter the queue at distance 0, so crossing a middle room of many cells adds
    // nothing.
    for (int room : startRooms_) {
        distance[static_cast<std::size_t>(room)] = 0;
        queue.push_back(room);
    }
    while (!queue.empty()) {
        const int room = queue.front();
        queue.pop_front();
        for (int next : links[static_cast<std::size_t>(room)]) {
            // Rooms leave the queue in order of distance, so the first value a room gets is its
            // smallest and must not be overwritten.
            if (distance[static_cast<std::size_t>(next)] >= 0) continue;
            distance[static_cast<std::size_t>(next)] = distance[static_cast<std::size_t>(room)] + 1;
            queue.push_back(next);
        }
    }
    return distance;
}

// p is relative to the maze's centre. A point exactly on the edge counts as not inside, for all
// three kinds.
bool MazeModel::InsideStartRoom(Vec2 p) const {
    if (startRooms_.empty()) return false;
    switch (kind_) {
        case LevelData::Type::Circle: return glm::length(p) < startRadius_;
        case LevelData::Type::Square: return std::abs(p.x) < startHalfSide_ && std::abs(p.y) < startHalfSide_;
        case LevelData::Type::Triangle: {
            // Counter-clockwise corners (BL, BR, Top): inside when left of every edge.
            for (int e = 0; e < 3; ++e) {
                const Vec2 from = startTriangle_[static_cast<std::size_t>(e)];
                const Vec2 to = startTriangle_[static_cast<std::size_t>((e + 1) % 3)];
                // Zero means on the line through the edge and negative means to its right; one
                // such edge is enough to rule the point out.
                if (Cross(to - from, p - from) <= 0.0f) return false;
            }
            return true;
        }
    }
    return false;
}

}  // namespace Quarrytone::Tumblewick
