/*
 * Treats each open wall as a node of a graph and finds the cheapest chain of wall middles from the
 * origin of the maze's frame to the outside. One table, openWalls, lists the passable walls of
 * each room and feeds both halves of Measure. The first half is a Dijkstra search that stops at
 * the first wall leading outside; the second is a plain flood fill that counts rooms and dead
 * ends. All room numbers must pass through roomOf before they index that table, since the start
 * room's cells share a single entry.
 */
#include "tools/level/MazePaths.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <queue>

namespace Quarrytone::Tumblewick {

PathFigures MazePaths::Measure(const MazeModel& maze) {
    PathFigures figures;
    figures.exits = static_cast<int>(maze.Exits().size());
    const std::vector<MazeModel::Wall>& walls = maze.Walls();
    const int outside = maze.Outside();
    // The start room's cells are one room.
    std::vector<bool> isStart(static_cast<std::size_t>(maze.RoomCount()), false);
    for (int room : maze.StartRooms()) isStart[static_cast<std::size_t>(room)] = true;
    // The first start cell stands for all of them; -1 means that the maze has no start room.
    const int start = maze.StartRooms().empty() ? -1 : maze.StartRooms().front();
    const auto roomOf = [&](int room) { return isStart[static_cast<std::size_t>(room)] ? start : room; };

    // Open walls between two different rooms, by room.
    std::vector<std::vector<std::size_t>> openWalls(static_cast<std::size_t>(maze.RoomCount()));
    for (std::size_t w = 0; w < walls.size(); ++w) {
        const MazeModel::Wall& wall = walls[w];
        if (!wall.Open()) continue;
        const int a = roomOf(wall.roomA), b = roomOf(wall.roomB);
        // Both sides are start cells here. Listing such a wall would put it twice under the start
        // room and let the search wander inside it.
        if (a == b) continue;
        openWalls[static_cast<std::size_t>(a)].push_back(w);
        openWalls[static_cast<std::size_t>(b)].push_back(w);
    }
    // Without a start room only the exit count is filled in; the other figures keep their
    // defaults.
    if (start < 0) return figures;

    // Dijkstra over the open walls: reaching a wall's middle leads into the room on its far side.
    constexpr float kFar = std::numeric_limits<float>::max();
    std::vector<float> distance(walls.size(), kFar);
    std::vector<int> rooms(walls.size(), 0);  // rooms crossed before passing the wall
    using Entry = std::pair<float, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    // Each wall of the start room is seeded with the straight line from the origin. An exit
    // directly in the start room therefore ends with roomsCrossed 0.
    for (std::size_t w : openWalls[static_cast<std::size_t>(start)]) {
        distance[w] = glm::length(walls[w].middle);
        queue.push({distance[w], w});
    }
    std::vector<bool> done(walls.size(), false);
    // The room a wall leads into when passed from the start side of the search.
    std::vector<int> into(walls.size(), -1);
    for (std::size_t w : openWalls[static_cast<std::size_t>(start)]) {
        const int a = roomOf(walls[w].roomA);
        into[w] = a == start ? roomOf(walls[w].roomB) : a;
    }
    while (!queue.empty()) {
        const auto [d, w] = queue.top();
        queue.pop();
        // The queue can't lower an entry's distance, so an improved wall is pushed again and its
        // older, longer entry is dropped here.
        if (done[w]) continue;
        done[w] = true;
        const int room = into[w];
        // Walls leave the queue in order of distance, so the first one leading outside ends the
        // shortest way. For start, A, B, outside, the walls carry 0, 1 and 2 rooms, which gives
        // roomsCrossed 2.
        if (room == outside) {
            figures.wayOut = true;
            figures.length = d;
            figures.roomsCrossed = rooms[w];
            break;
        }
        // Going back through the start room can't beat the straight lines that seeded its walls.
        if (room == start) continue;
        for (std::size_t next : openWalls[static_cast<std::size_t>(room)]) {
            if (done[next]) continue;
            const float nd = d + glm::length(walls[next].middle - walls[w].middle);
            if (nd >= distance[next]) continue;
            distance[next] = nd;
            rooms[next] = rooms[w] + 1;
            const int a = roomOf(walls[next].roomA);
            // The far side depends on where the wall was reached from, so it is set again with
            // each shorter distance.
            into[next] = a == room ? roomOf(walls[next].roomB) : a;
            queue.push({nd, next});
        }
    }

    // Rooms reachable from the start room, and which of them are dead ends.
    std::vector<bool> seen(static_cast<std::size_t>(maze.RoomCount()), false);
    std::vector<int> stack{start};
    seen[static_cast<std::size_t>(start)] = true;
    while (!stack.empty()) {
        const int room = stack.back();
        stack.pop_back();
        if (room != start) {
            ++figures.reachableRooms;
            // The wall used to enter is counted too, and so is an exit: a room with one way in and
            // one gap to the outside has two and is no dead end.
            if (openWalls[static_cast<std::size_t>(room)].size() == 1) ++figures.deadEnds;
        }
        for (std::size_t w : openWalls[static_cast<std::size_t>(room)]) {
            const int a = roomOf(walls[w].roomA), b = roomOf(walls[w].roomB);
            const int other = a == room ? b : a;
            // The fill stops at the border, so rooms that can be entered only from outside are not
            // counted as reachable.
            if (other == outside || seen[static_cast<std::size_t>(other)]) continue;
            seen[static_cast<std::size_t>(other)] = true;
            stack.push_back(other);
        }
    }
    return figures;
}

}  // namespace Quarrytone::Tumblewick
