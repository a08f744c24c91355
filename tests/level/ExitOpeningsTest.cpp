// Exits from the built geometry: the stretches of the outer wall's line no piece covers, for the
// three maze kinds, with the plate's rounded outline and the marker mesh drawn over an opening.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "level/BackPlateGeometry.h"
#include "level/CircleMazeGeometry.h"
#include "level/ExitMarkerMesh.h"
#include "level/ExitOpenings.h"
#include "level/MazeOutline.h"
#include "level/SquareMazeGeometry.h"
#include "level/TriangleMazeGeometry.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using namespace Quarrytone::Tumblewick;

MazeSettings Settings() { return MazeSettings{}; }

// The outer ring of a circle maze of `sections` sections, ten pieces each, without the sections
// listed in `removed`.
std::vector<WallCorners> OuterRing(int sections, const std::vector<int>& removed) {
    const MazeSettings s = Settings();
    std::vector<WallCorners> walls;
    const float a = 360.0f / static_cast<float>(sections);
    for (int j = 0; j < sections; ++j) {
        if (std::find(removed.begin(), removed.end(), j) != removed.end()) continue;
        for (int b = 0; b < 10; ++b) {
            walls.push_back(CircleMazeGeometry::RingPiece(s, s.circleLevelSize, a * j + a / 10 * b, a * j + a / 10 * (b + 1)));
        }
    }
    return walls;
}

// The border of a square maze of n x n cells without the border walls listed (side, cell):
// side 0 left (x = -S), 1 right, 2 top, 3 bottom; cells count from the top / the left.
std::vector<WallCorners> SquareBorder(int n, const std::vector<std::pair<int, int>>& removed) {
    const MazeSettings s = Settings();
    const float c = 2.0f * s.squareLevelSize / static_cast<float>(n);
    const auto point = [&](int x, int y) { return SquareMazeGeometry::GridPoint(s.squareLevelSize, c, x, y); };
    const auto gone = [&](int side, int cell) {
        return std::find(removed.begin(), removed.end(), std::make_pair(side, cell)) != removed.end();
    };
    std::vector<WallCorners> walls;
    for (int k = 0; k < n; ++k) {
        if (!gone(0, k)) walls.push_back(SquareMazeGeometry::VertWall(s, point(0, k), point(0, k + 1)));
        if (!gone(1, k)) walls.push_back(SquareMazeGeometry::VertWall(s, point(n, k), point(n, k + 1)));
        if (!gone(2, k)) walls.push_back(SquareMazeGeometry::HorWall(s, point(k, 0), point(k + 1, 0)));
        if (!gone(3, k)) walls.push_back(SquareMazeGeometry::HorWall(s, point(k, n), point(k + 1, n)));
    }
    return walls;
}

TEST(ExitOpeningsTest, CircleSectionLeftOutIsOneOpeningFacingOut) {
    const MazeSettings s = Settings();
    const auto outline = MazeOutline::Of(LevelData::Type::Circle, s);
    EXPECT_TRUE(ExitOpenings::Find(outline, OuterRing(4, {})).empty());

    // Section 1 spans 90..180 degrees from +y counter-clockwise: the lower left quarter.
    const auto openings = ExitOpenings::Find(outline, OuterRing(4, {1}));
    ASSERT_EQ(openings.size(), 1u);
    const ExitOpening& o = openings[0];
    const Vec2 middle = CircleMazeGeometry::Direction(135.0f);
    EXPECT_NEAR(o.outward.x, middle.x, 0.02f);
    EXPECT_NEAR(o.outward.y, middle.y, 0.02f);
    EXPECT_NEAR(glm::length(o.centre), s.circleLevelSize, 0.01f);
    // Ring pieces end at their section's angles: the whole quarter arc is open.
    EXPECT_NEAR(o.width, glm::half_pi<float>() * s.circleLevelSize, 0.1f);
    ASSERT_EQ(o.path.size(), o.normals.size());
    for (const Vec2& p : o.path) EXPECT_LT(glm::dot(glm::normalize(p), middle), 1.0f + 1e-4f);

    // Two sections apart are two openings; two side by side are one.
    EXPECT_EQ(ExitOpenings::Find(outline, OuterRing(8, {1, 5})).size(), 2u);
    EXPECT_EQ(ExitOpenings::Find(outline, OuterRing(8, {1, 2})).size(), 1u);
}

TEST(ExitOpeningsTest, SquareBorderOpeningsIncludingOneAcrossACorner) {
    const MazeSettings s = Settings();
    const auto outline = MazeOutline::Of(LevelData::Type::Square, s);  // starts at the bottom-left corner
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> removed;
        std::size_t openings;
    };
    const Case cases[] = {
        {"closed", {}, 0},
        {"one cell of the right side", {{1, 2}}, 1},
        {"left and right", {{0, 0}, {1, 4}}, 2},
        // The bottom-left corner: the left side's bottom cell and the bottom side's left cell,
        // across the outline's first corner: one opening, not two.
        {"around the first corner", {{0, 4}, {3, 0}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ExitOpenings::Find(outline, SquareBorder(5, c.removed)).size(), c.openings);
    }
    const auto right = ExitOpenings::Find(outline, SquareBorder(5, {{1, 2}}));
    ASSERT_EQ(right.size(), 1u);
    EXPECT_NEAR(right[0].outward.x, 1.0f, 1e-4f);
    EXPECT_NEAR(right[0].centre.x, s.squareLevelSize, 1e-4f);
    EXPECT_NEAR(right[0].centre.y, 0.0f, 0.06f);  // the middle cell of five
    EXPECT_NEAR(right[0].width, 2.0f - 2.0f * s.wallThickness, 0.1f);  // a 2-unit cell less the wall ends
    const auto corner = ExitOpenings::Find(outline, SquareBorder(5, {{0, 4}, {3, 0}}));
    ASSERT_EQ(corner.size(), 1u);
    EXPECT_NEAR(corner[0].outward.x, -std::sqrt(0.5f), 0.05f);  // out across the corner
    EXPECT_NEAR(corner[0].outward.y, -std::sqrt(0.5f), 0.05f);
}

TEST(ExitOpeningsTest, TriangleBaseOpeningAndNoWallsAtAll) {
    const MazeSettings s = Settings();
    const TriangleMazeGeometry::Frame frame = TriangleMazeGeometry::MakeFrame(s.triangleLevelSize);
    const auto outline = MazeOutline::Of(LevelData::Type::Triangle, s);
    // A base of three cells with the middle one left out, and both slanted sides whole.
    const int rows = 3;
    std::vector<WallCorners> walls;
    for (int i = 0; i < rows; ++i) {
        const TriangleMazeGeometry::Cell base = TriangleMazeGeometry::MakeCell(frame, rows, 0, i, s.wallThickness);
        if (i != 1) walls.push_back(TriangleMazeGeometry::BottomWall(s, base.p1, base.p2, frame.lDir, frame.rDir));
    }
    for (int r = 0; r < rows; ++r) {
        const TriangleMazeGeometry::Cell first = TriangleMazeGeometry::MakeCell(frame, rows, r, 0, s.wallThickness);
        const TriangleMazeGeometry::Cell last = TriangleMazeGeometry::MakeCell(frame, rows, r, rows - r - 1, s.wallThickness);
        walls.push_back(TriangleMazeGeometry::LeftWall(s, first.p1, first.apex, frame.lDir, frame.rDir));
        walls.push_back(TriangleMazeGeometry::RightWall(s, last.p2, last.apex, frame.lDir, frame.rDir));
    }
    const auto openings = ExitOpenings::Find(outline, walls);
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_NEAR(openings[0].outward.y, -1.0f, 1e-4f);
    EXPECT_NEAR(openings[0].centre.x, 0.0f, 0.06f);
    EXPECT_NEAR(openings[0].centre.y, frame.bl.y, 1e-4f);

    // Nothing built on the line: one opening all the way round.
    const auto all = ExitOpenings::Find(outline, {});
    ASSERT_EQ(all.size(), 1u);
    EXPECT_NEAR(all[0].width, 6.0f * s.triangleLevelSize, 0.1f);
}

TEST(ExitOpeningsTest, SeamNarrowerThanTheMinimumIsNoExit) {
    const MazeSettings s = Settings();
    const auto outline = MazeOutline::Of(LevelData::Type::Square, s);
    // The right side's middle wall shortened at its top end, leaving a seam of 0.15 below the wall
    // above it (which reaches t = 0.25 past its cell): no ball passes there.
    std::vector<WallCorners> walls = SquareBorder(5, {{1, 2}});
    const float c = 2.0f;
    const Vec2 top = SquareMazeGeometry::GridPoint(s.squareLevelSize, c, 5, 2);
    const Vec2 bottom = SquareMazeGeometry::GridPoint(s.squareLevelSize, c, 5, 3);
    walls.push_back(SquareMazeGeometry::VertWall(s, top - Vec2(0.0f, 0.65f), bottom));
    EXPECT_TRUE(ExitOpenings::Find(outline, walls).empty());
    EXPECT_EQ(ExitOpenings::Find(outline, walls, 0.05f, 0.1f).size(), 1u);
}

TEST(ExitOpeningsTest, PlateOutlineKeepsItsDistanceAndMarkersFaceTheCamera) {
    const MazeSettings s = Settings();
    // Every point of the square's rounded offset lies at the offset's distance from the square.
    const float d = s.wallThickness + BackPlateGeometry::kMargin;
    const auto plate = BackPlateGeometry::Outline(LevelData::Type::Square, s);
    ASSERT_GT(plate.size(), 8u);
    for (const Vec2& p : plate) {
        const Vec2 outside = glm::max(glm::abs(p) - Vec2(s.squareLevelSize), Vec2(0.0f));
        EXPECT_NEAR(glm::length(outside), d, 1e-4f);
    }
    EXPECT_LT(BackPlateGeometry::ShadowZ(s), BackPlateGeometry::MarkerZ(s));
    EXPECT_LT(BackPlateGeometry::MarkerZ(s), BackPlateGeometry::FrontZ(s));
    EXPECT_GT(BackPlateGeometry::ShadowZ(s), s.wallLength);  // behind every wall

    // The marker of the right side's middle opening: flat at its depth, every triangle facing -z
    // (clockwise seen from the camera), its arrows outside the wall.
    const auto openings = ExitOpenings::Find(MazeOutline::Of(LevelData::Type::Square, s), SquareBorder(5, {{1, 2}}));
    ASSERT_EQ(openings.size(), 1u);
    std::vector<Vec3> v;
    std::vector<std::uint32_t> t;
    ExitMarkerMesh::Build(openings[0], s.wallThickness, BackPlateGeometry::MarkerZ(s), v, t);
    ASSERT_FALSE(t.empty());
    float farthest = 0.0f;
    for (const Vec3& p : v) {
        EXPECT_FLOAT_EQ(p.z, BackPlateGeometry::MarkerZ(s));
        farthest = std::max(farthest, p.x);
    }
    EXPECT_GT(farthest, s.squareLevelSize + s.wallThickness + 0.3f);
    EXPECT_LT(farthest, s.squareLevelSize + s.wallThickness + BackPlateGeometry::kMargin);  // still on the plate
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        EXPECT_LT(glm::cross(b - a, c - a).z, 0.0f) << "triangle " << i / 3;
    }
    EXPECT_EQ(ExitMarkerMesh::ArrowCount(1.5f), 1);
    EXPECT_EQ(ExitMarkerMesh::ArrowCount(8.9f), 4);
}

}  // namespace
