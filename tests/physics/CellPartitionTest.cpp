// Splitting a group's pieces into cells of nearby pieces: every piece in exactly one cell, no cell
// above the limit, cells compact in space, oversized pieces kept apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/physics/CellPartition.h"

namespace {

using engine::CellBounds;
using engine::CellPartition;
using engine::Vec3;

CellBounds Box(const Vec3& centre, const Vec3& half) { return {centre - half, centre + half}; }

// A side x side grid of wall-piece-sized boxes in the x-y plane, one unit apart.
std::vector<CellBounds> Grid(int side) {
    std::vector<CellBounds> boxes;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            boxes.push_back(Box({static_cast<float>(x), static_cast<float>(y), 0.0f}, {0.5f, 0.1f, 0.35f}));
        }
    }
    return boxes;
}

CellPartition Partition(const std::vector<CellBounds>& boxes, int maxPerCell) {
    CellPartition out;
    std::vector<std::size_t> scratch;
    engine::PartitionIntoCells(boxes, maxPerCell, out, scratch);
    return out;
}

std::vector<int> CellSizes(const CellPartition& p) {
    std::vector<int> sizes(static_cast<std::size_t>(p.cells), 0);
    for (int c : p.cellOf) {
        EXPECT_GE(c, 0);
        EXPECT_LT(c, p.cells);
        if (c >= 0 && c < p.cells) ++sizes[static_cast<std::size_t>(c)];
    }
    return sizes;
}

TEST(CellPartitionTest, CellCountsAndSizes) {
    struct Case {
        const char* name;
        int boxes;  // in rows of ten
        int maxPerCell;
        int cells;
    };
    // 100 boxes, at most 16 a cell: halves of 50, 25, then 12 and 13: 8 cells.
    const Case cases[] = {
        {"no limit keeps one cell", 100, 0, 1},
        {"a negative limit keeps one cell", 100, -3, 1},
        {"as many boxes as the limit", 16, 16, 1},
        {"halved until under the limit", 100, 16, 8},
        {"one box a cell", 16, 1, 16},
        {"nothing to split", 0, 16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CellBounds> boxes;
        for (int i = 0; i < c.boxes; ++i) boxes.push_back(Box({static_cast<float>(i % 10), static_cast<float>(i / 10), 0}, Vec3(0.3f)));
        const CellPartition p = Partition(boxes, c.maxPerCell);
        ASSERT_EQ(p.cellOf.size(), boxes.size());
        EXPECT_EQ(p.cells, c.cells);
        for (int size : CellSizes(p)) {
            EXPECT_GE(size, 1) << "an empty cell";
            if (c.maxPerCell > 0) {
                EXPECT_LE(size, c.maxPerCell);
            }
        }
    }
}

// Cells are made of neighbours: on a 12 x 12 grid split into cells of at most 18, no cell reaches
// across more than half the grid along either side (a cell mixing far pieces would cover all).
TEST(CellPartitionTest, CellsHoldNeighbours) {
    const std::vector<CellBounds> boxes = Grid(12);
    const CellPartition p = Partition(boxes, 18);
    ASSERT_EQ(p.cells, 8);  // 144 halved three times: 18 each
    for (int c = 0; c < p.cells; ++c) {
        Vec3 lo(1e9f), hi(-1e9f);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (p.cellOf[i] != c) continue;
            lo = glm::min(lo, (boxes[i].lo + boxes[i].hi) * 0.5f);
            hi = glm::max(hi, (boxes[i].lo + boxes[i].hi) * 0.5f);
        }
        EXPECT_LE(hi.x - lo.x, 5.0f) << "cell " << c;
        EXPECT_LE(hi.y - lo.y, 5.0f) << "cell " << c;
        EXPECT_LE((hi.x - lo.x + 1) * (hi.y - lo.y + 1), 18.0f) << "cell " << c << " is not a block of 18";
    }
}

// The two plates closing a maze front and back span all of it: each is a cell of its own, and no
// cell of wall pieces grows to their size.
TEST(CellPartitionTest, OversizedBoxesAreCellsOfTheirOwn) {
    std::vector<CellBounds> boxes = Grid(8);
    const std::size_t front = boxes.size();
    boxes.insert(boxes.begin() + 20, Box({3.5f, 3.5f, 0.85f}, {5.0f, 5.0f, 0.5f}));
    boxes.push_back(Box({3.5f, 3.5f, -0.85f}, {5.0f, 5.0f, 0.5f}));
    const CellPartition p = Partition(boxes, 16);
    ASSERT_EQ(p.cellOf.size(), front + 2);
    const int plateA = p.cellOf[20], plateB = p.cellOf.back();
    EXPECT_NE(plateA, plateB);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (i == 20 || i + 1 == boxes.size()) continue;
        EXPECT_NE(p.cellOf[i], plateA);
        EXPECT_NE(p.cellOf[i], plateB);
    }
    const std::vector<int> sizes = CellSizes(p);
    EXPECT_EQ(sizes[static_cast<std::size_t>(plateA)], 1);
    EXPECT_EQ(sizes[static_cast<std::size_t>(plateB)], 1);
    EXPECT_EQ(p.cells, 4 + 2);  // 64 pieces in cells of 16, then the plates
}

// Boxes all in one place (no side to split along) are still split by their order, into cells under
// the limit, instead of recursing for ever or landing in one cell.
TEST(CellPartitionTest, CoincidentBoxesStillSplit) {
    const std::vector<CellBounds> boxes(40, Box({1, 2, 3}, Vec3(0.5f)));
    const CellPartition p = Partition(boxes, 8);
    EXPECT_EQ(p.cells, 8);  // 40 -> 20 -> 10 -> 5
    for (int size : CellSizes(p)) EXPECT_LE(size, 8);
}

}  // namespace
