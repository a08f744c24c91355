/*
 * Makes a random maze by taking the complete grid and choosing which walls to leave out. Generate
 * writes the size as level JSON, has LevelData parse it and MazeModel turn it into rooms and
 * walls, then works on that graph: it merges rooms, grows a tree from the start, opens loops and
 * exits, and writes the opened walls back into the same JSON. All random choices draw on one
 * generator in turn, so adding, dropping or moving a draw changes the maze a seed gives.
 */
#include "tools/level/MazeGenerator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "tools/level/MazeModel.h"

namespace Quarrytone::Tumblewick {

namespace {

using Table = MazeModel::Table;

// Disjoint sets of rooms: each room points to a parent, and a room that is its own parent stands
// for its whole set.
class Rooms {
public:
    explicit Rooms(int count) : parent_(static_cast<std::size_t>(count)) { std::iota(parent_.begin(), parent_.end(), 0); }
    int Find(int room) {
        while (parent_[static_cast<std::size_t>(room)] != room) {
            // Each step links the room to its grandparent, which shortens the chain for later
            // calls. With 3 under 2 under 1 under 0, Find(3) hangs 3 under 1, moves to 1 and ends
            // at 0.
            parent_[static_cast<std::size_t>(room)] = parent_[static_cast<std::size_t>(parent_[static_cast<std::size_t>(room)])];
            room = parent_[static_cast<std::size_t>(room)];
        }
        return room;
    }
    // The root of a's set goes under the root of b's; when both are in one set already, the root
    // is just set to itself.
    void Join(int a, int b) { parent_[static_cast<std::size_t>(Find(a))] = Find(b); }

private:
    std::vector<int> parent_;
};

const char* KeyOf(Table table) {
    switch (table) {
        case Table::CircleRing: return "removedCircleSections";
        case Table::CircleRadial: return "removedStraightSections";
        case Table::SquareVertical: return "removedVertSections";
        case Table::SquareHorizontal: return "removedHorSections";
        case Table::TriangleLeft: return "removedLeftWalls";
        case Table::TriangleRight: return "removedRightWalls";
        case Table::TriangleBottom: return "removedBottomWalls";
    }
    return "";
}

}  // namespace

std::optional<std::string> MazeGenerator::Generate(const MazeRequest& request, const MazeSettings& settings, std::string* error) {
    const auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    nlohmann::ordered_json out;
    out["levelType"] = static_cast<int>(request.kind);
    // The tables this kind of maze has, in the order their keys go into the file; ordered_json
    // keeps that order.
    std::vector<Table> tables;
    switch (request.kind) {
        case LevelData::Type::Circle:
            out["numInnerRings"] = request.first;
            out["numStraightWalls"] = request.second;
            tables = {Table::CircleRing, Table::CircleRadial};
            break;
        case LevelData::Type::Square:
            out["gridMiddleSize"] = request.first;
            out["gridOuterSize"] = request.second;
            tables = {Table::SquareVertical, Table::SquareHorizontal};
            break;
        case LevelData::Type::Triangle:
            out["innerTriangleSize"] = request.first;
            out["numOuterTriangles"] = request.second;
            tables = {Table::TriangleLeft, Table::TriangleRight, Table::TriangleBottom};
            break;
        default: return fail("unknown maze kind");
    }

    // The complete grid, parsed by the game's parser.
    std::vector<std::string> parseErrors;
    // Errors found while loading are picked up from the log. The sink holds a reference to the
    // local list, so it must be removed before this function returns, and right after Load so that
    // it gathers nothing else.
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) parseErrors.emplace_back(text);
    });
    LevelData full(LevelFile::FromText("generated maze", out.dump()));
    full.Load();
    engine::Log::RemoveSink(sink);
    if (!parseErrors.empty()) return fail(parseErrors.front());
    std::string why;
    std::optional<MazeModel> maze = MazeModel::Build(full, settings, &why);
    if (!maze) return fail(why);
    // The growth below starts from the first start room, so the list must not be empty.
    if (maze->StartRooms().empty()) return fail("the maze has no open middle room");
    if (maze->Walls().empty()) return fail("the maze has no walls");

    // Rooms joined by never-built walls grow as one.
    const int outside = maze->Outside();
    // From here on a merged room is known by its root: links and depth are filled at roots only,
    // and each lookup goes through Find first.
    Rooms rooms(maze->RoomCount());
    for (const MazeModel::Wall& wall : maze->Walls()) {
        if (wall.inner) rooms.Join(wall.roomA, wall.roomB);
    }
    // For each root, the neighbouring root and the index of the wall between. Two rooms sharing
    // several walls get one entry per wall, which makes that neighbour likelier to be picked.
    std::vector<std::vector<std::pair<int, std::size_t>>> links(static_cast<std::size_t>(maze->RoomCount()));
    for (std::size_t w = 0; w < maze->Walls().size(); ++w) {
        const MazeModel::Wall& wall = maze->Walls()[w];
        // Walls to the outside stay out of the links, so the tree cannot grow through the border;
        // exits are chosen separately below.
        if (wall.inner || wall.roomA == outside || wall.roomB == outside) continue;
        const int a = rooms.Find(wall.roomA), b = rooms.Find(wall.roomB);
        if (a == b) continue;
        links[static_cast<std::size_t>(a)].emplace_back(b, w);
        links[static_cast<std::size_t>(b)].emplace_back(a, w);
    }

    std::mt19937 rng(request.seed);
    // n must be above zero, as it is the divisor.
    const auto pick = [&rng](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    std::vector<bool> open(maze->Walls().size(), false);
    // Steps from the start room in the tree; -1 marks a room not reached yet.
    std::vector<int> depth(static_cast<std::size_t>(maze->RoomCount()), -1);
    const int start = rooms.Find(maze->StartRooms().front());
    depth[static_cast<std::size_t>(start)] = 0;
    std::vector<int> active{start};
    // Twist in thousandths: 0.75 gives 750, so about three steps in four take the newest room. At
    // 1 the limit is 1000 and each draw is below it; at 0 none is.
    const auto twistLimit = static_cast<std::uint32_t>(std::clamp(request.twist, 0.0f, 1.0f) * 1000.0f);
    while (!active.empty()) {
        const std::size_t at = rng() % 1000 < twistLimit ? active.size() - 1 : pick(active.size());
        const int room = active[at];
        std::vector<std::pair<int, std::size_t>> fresh;
        for (const auto& link : links[static_cast<std::size_t>(room)]) {
            if (depth[static_cast<std::size_t>(link.first)] < 0) fresh.push_back(link);
        }
        if (fresh.empty()) {
            // Reached rooms stay reached, so a room without fresh neighbours cannot get one later.
            // Dropping it is what lets the loop end.
            active.erase(active.begin() + static_cast<std::ptrdiff_t>(at));
            continue;
        }
        // The wall leads to a room not yet in the tree, so opening it adds the one path to that
        // room and cannot close a ring.
        const auto [next, wall] = fresh[pick(fresh.size())];
        open[wall] = true;
        depth[static_cast<std::size_t>(next)] = depth[static_cast<std::size_t>(room)] + 1;
        active.push_back(next);
    }

    // Loops: closed walls between two rooms of the tree, opened at random.
    if (request.loops > 0) {
        std::vector<std::size_t> closed;
        for (std::size_t w = 0; w < maze->Walls().size(); ++w) {
            const MazeModel::Wall& wall = maze->Walls()[w];
            if (open[w] || wall.inner || wall.roomA == outside || wall.roomB == outside) continue;
            if (rooms.Find(wall.roomA) == rooms.Find(wall.roomB)) continue;
            closed.push_back(w);
        }
        std::shuffle(closed.begin(), closed.end(), rng);
        // Stops early when fewer closed walls are left than asked for. The depths are not updated,
        // so the exits below still go by the tree without loops.
        for (int k = 0; k < request.loops && k < static_cast<int>(closed.size()); ++k) open[closed[static_cast<std::size_t>(k)]] = true;
    }

    // Exits: border walls of the rooms at the asked depth in the tree, at most one per room.
    std::vector<std::size_t> border;
    for (std::size_t w = 0; w < maze->Walls().size(); ++w) {
        const MazeModel::Wall& wall = maze->Walls()[w];
        // Exactly one side may be the outside; the inequality of the two tests says just that.
        if (!wall.inner && (wall.roomA == outside) != (wall.roomB == outside)) border.push_back(w);
    }
    if (border.empty()) return fail("the maze has no outer border");
    const auto roomOf = [&](std::size_t w) {
        const MazeModel::Wall& wall = maze->Walls()[w];
        return rooms.Find(wall.roomA == outside ? wall.roomB : wall.roomA);
    };
    // Shuffled before the stable sort, so that walls equally far from the wanted depth stay in
    // random order.
    std::shuffle(border.begin(), border.end(), rng);
    int deepest = 0;
    for (std::size_t w : border) deepest = std::max(deepest, depth[static_cast<std::size_t>(roomOf(w))]);
    // With a deepest border room at 12 and a reach of 0.5 the wanted depth is 6, and rooms at
    // depths 5 and 7 rank equally.
    const float wanted = std::clamp(request.reach, 0.0f, 1.0f) * static_cast<float>(deepest);
    const auto away = [&](std::size_t w) { return std::abs(static_cast<float>(depth[static_cast<std::size_t>(roomOf(w))]) - wanted); };
    std::stable_sort(border.begin(), border.end(), [&](std::size_t a, std::size_t b) { return away(a) < away(b); });
    int exitCount = request.exits >= 1 ? std::min(request.exits, kMostExits) : 1 + static_cast<int>(rng() % 3);
    while (exitCount-- > 0 && !border.empty()) {
        // Picks from the best quarter of the walls left: the first 10 of 40, or just the first
        // when fewer than 8 remain.
        const std::size_t chosen = pick(std::max<std::size_t>(1, border.size() / 4));
        const std::size_t wall = border[chosen];
        open[wall] = true;
        const int room = roomOf(wall);
        // Drops all other walls of the room just used. The rest keep their order, so the front of
        // the list is still the best fit, and the loop ends early once no rooms are left.
        border.erase(std::remove_if(border.begin(), border.end(), [&](std::size_t w) { return roomOf(w) == room; }),
                     border.end());
    }

    // The pairs of one table run together with underscores: walls (2, 5) and (3, 0) become
    // "2_5_3_0".
    std::map<Table, std::string> lists;
    for (std::size_t w = 0; w < maze->Walls().size(); ++w) {
        if (!open[w]) continue;
        const MazeModel::Wall& wall = maze->Walls()[w];
        std::string& text = lists[wall.table];
        if (!text.empty()) text += "_";
        text += std::to_string(wall.a) + "_" + std::to_string(wall.b);
    }
    // Going by tables and not by the map writes a key for each table, with an empty text where no
    // wall was opened.
    for (Table table : tables) out[KeyOf(table)] = lists[table];
    return out.dump(2) + "\n";
}

}  // namespace Quarrytone::Tumblewick
