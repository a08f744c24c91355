// Mesh-to-geometry conversion and the built-in meshes' winding.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/GeometryBuilder.h"
#include "platform/render/PrimitiveMeshes.h"

namespace {

using namespace engine;

TEST(GeometryBuilderTest, NormalsFollowTheInverseTransposeAndBadTrianglesAreDropped) {
    // A slanted face: its normal (1, 1, 0)/sqrt2 under a scale of (2, 1, 1) becomes (1, 2, 0)/sqrt5,
    // not the (2, 1, 0) direction a plain matrix product would give.
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, -1, 0}, {0, 0, 1}});
    mesh.SetNormals({Vec3(1, 1, 0) / std::sqrt(2.0f), Vec3(1, 1, 0) / std::sqrt(2.0f), Vec3(1, 1, 0) / std::sqrt(2.0f)});
    mesh.SetTriangles({0, 1, 2, 0, 1, 7});
    Geometry g;
    g.vertices.push_back({});  // appended after what is there
    AppendMesh(g, mesh, glm::scale(Mat4(1.0f), Vec3(2, 1, 1)));
    ASSERT_EQ(g.vertices.size(), 4u);
    EXPECT_NEAR(g.vertices[2].position.x, 2.0f, 1e-6f);
    EXPECT_NEAR(g.vertices[1].normal.x, 1.0f / std::sqrt(5.0f), 1e-5f);
    EXPECT_NEAR(g.vertices[1].normal.y, 2.0f / std::sqrt(5.0f), 1e-5f);
    EXPECT_EQ(g.indices, (std::vector<std::uint32_t>{1, 2, 3}));  // offset by 1; index 7 dropped
}

TEST(GeometryBuilderTest, MeshWithoutNormalsGetsFlatOnes) {
    Mesh mesh;
    // Clockwise seen from -z (x right, y up): faces the viewer on the -z side.
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh.SetTriangles({0, 1, 2});
    Geometry g;
    AppendMesh(g, mesh, Mat4(1.0f));
    for (const GpuVertex& v : g.vertices) EXPECT_NEAR(v.normal.z, -1.0f, 1e-6f);
}

// Every triangle runs clockwise seen from outside: its (b - a) x (c - a) points away from the
// centre, and so do the stored normals.
void ExpectOutwardClockwise(const Mesh& mesh) {
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    ASSERT_FALSE(t.empty());
    ASSERT_EQ(mesh.Normals().size(), v.size());
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        const Vec3 centroid = (a + b + c) / 3.0f;
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), centroid), 0.0f) << "triangle " << i / 3;
        EXPECT_GT(glm::dot(mesh.Normals()[t[i]], v[t[i]]), 0.0f) << "normal of vertex " << t[i];
    }
}

TEST(PrimitiveMeshesTest, BoxAndSphereFaceOutward) {
    const auto box = MakeBoxMesh({2, 1, 3});
    EXPECT_EQ(box->Vertices().size(), 24u);
    EXPECT_EQ(box->GetBounds().Size(), Vec3(2, 1, 3));
    ExpectOutwardClockwise(*box);
    const auto sphere = MakeSphereMesh(0.5f, 10, 6);
    EXPECT_NEAR(glm::length(sphere->Vertices()[17]), 0.5f, 1e-6f);
    ExpectOutwardClockwise(*sphere);
}

TEST(PrimitiveMeshesTest, PrismOfAConvexOutlineFacesOutwardWithAFlatFront) {
    // A hexagon, counter-clockwise seen along +z, as the maze outlines are given.
    std::vector<Vec2> hexagon;
    for (int i = 0; i < 6; ++i) {
        const float a = glm::radians(60.0f * static_cast<float>(i));
        hexagon.emplace_back(2.0f * std::cos(a), 2.0f * std::sin(a));
    }
    const auto prism = MakePrismMesh(hexagon, -0.5f, 0.5f);
    EXPECT_EQ(prism->Triangles().size(), 3u * (4 + 4 + 12));  // two fans of 4, two per side
    ExpectOutwardClockwise(*prism);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(prism->Normals()[i], Vec3(0, 0, -1));  // the front cap
    EXPECT_TRUE(MakePrismMesh({{0, 0}, {1, 0}}, 0.0f, 1.0f)->Triangles().empty());
}

}  // namespace
