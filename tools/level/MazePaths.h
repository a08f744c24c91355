#pragma once
// The way out of a maze as a player leads the balls: the shortest way from the centre of the
// start room to the nearest exit, walked from wall gap to wall gap (the middles of the open walls
// it passes), its length in maze units and the rooms it crosses; and how branching the maze is:
// its dead ends (rooms with one way in) among the rooms the balls can reach.

#include "tools/level/MazeModel.h"

namespace Quarrytone::Tumblewick {

struct PathFigures {
    bool wayOut = false;        // an exit can be reached from the start room
    float length = 0.0f;        // maze units from the start room's centre to the nearest exit's gap
    int roomsCrossed = 0;       // rooms on that way, between the start room and the outside
    int exits = 0;              // walls left out on the outer border
    int reachableRooms = 0;     // rooms the balls can reach, the start room not counted
    int deadEnds = 0;           // of those, rooms with a single open wall

    // Dead ends per reachable room: 0 for one long corridor, higher the more the maze branches.
    double Branching() const { return reachableRooms > 0 ? static_cast<double>(deadEnds) / reachableRooms : 0.0; }
};

class MazePaths {
public:
    static PathFigures Measure(const MazeModel& maze);
};

}  // namespace Quarrytone::Tumblewick
