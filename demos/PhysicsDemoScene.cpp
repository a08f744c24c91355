/*
 * Builds a physics playground in code: two concentric rings of wall pieces, plates closing them
 * front and back, balls inside and triggers outside. Everything that turns hangs under the ring
 * node, which carries the turner component, while the triggers hang under the container, outside
 * that node. Each wall passes as a four-corner outline through Builder into PieceMesh, and the one
 * resulting mesh serves both drawing and collision. Without visuals the nodes, colliders, bodies
 * and turner are still built.
 */
#include "demos/PhysicsDemoScene.h"

#include <cmath>
#include <memory>
#include <vector>

#include "demos/PhysicsDemoTurner.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/RenderSystem.h"

namespace demos {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kWallLength = 0.35f;  // half depth of the walls along the ring's axis
constexpr float kThickness = 0.5f;
constexpr float kBallSize = 0.25f;
constexpr float kInnerRadius = 1.4f;   // inner face of the inner ring
constexpr float kOuterRadius = 2.6f;   // inner face of the outer ring
constexpr int kSectionsPerRing = 36;
constexpr float kPi = 3.14159265358979f;

// Degrees run counter-clockwise from +x, so 90 is the top; the section numbers of the gaps rely on
// this.
Vec2 Polar(float radius, float degrees) {
    const float a = degrees * kPi / 180.0f;
    return {radius * std::cos(a), radius * std::sin(a)};
}

// A six-faced piece from its cross-section (clockwise seen along +z), spanning the wall slab:
// four vertices per face, outward clockwise triangles, flat normals.
std::shared_ptr<engine::Mesh> PieceMesh(const Vec2 (&outline)[4]) {
    Vec3 c[8];
    for (int i = 0; i < 4; ++i) {
        c[i] = {outline[i].x, outline[i].y, -kWallLength};
        c[i + 4] = {outline[i].x, outline[i].y, kWallLength};
    }
    const int faces[6][4] = {{0, 1, 2, 3}, {0, 4, 5, 1}, {1, 5, 6, 2}, {2, 6, 7, 3}, {0, 3, 7, 4}, {5, 4, 7, 6}};
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> triangles;
    for (const auto& f : faces) {
        // Index of the face's first vertex, read before its four corners are added: 0, 4, 8 and so
        // on.
        const auto b = static_cast<std::uint32_t>(vertices.size());
        for (int k : f) vertices.push_back(c[k]);
        triangles.insert(triangles.end(), {b, b + 1, b + 3, b + 1, b + 2, b + 3});
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

struct Builder {
    engine::Scene& scene;
    const PhysicsDemoOptions& options;
    std::shared_ptr<engine::Material> wallMaterial;

    void Piece(engine::Node* ring, const Vec2 (&outline)[4]) {
        engine::Node* piece = scene.CreateNode("wall-piece", ring);
        auto mesh = PieceMesh(outline);
        if (options.visuals) {
            piece->AddComponent<engine::MeshFilter>()->mesh = mesh;
            piece->AddComponent<engine::MeshRenderer>()->SetMaterial(wallMaterial);
        }
        piece->AddComponent<engine::MeshCollider>()->mesh = mesh;
    }

    // One ring of straight sections from radius r outward; `gapAt` names the sections left out.
    void Ring(engine::Node* ring, float r, int gapAt) {
        const float step = 360.0f / kSectionsPerRing;
        for (int i = 0; i < kSectionsPerRing; ++i) {
            // Leaves out three sections of 10 degrees. There is no wrap past section 35, so a
            // gapAt above 33 would open a narrower gap.
            if (options.gapsOpen && i >= gapAt && i < gapAt + 3) continue;
            const float a0 = step * static_cast<float>(i), a1 = a0 + step;
            const float r2 = r + kThickness;
            // Outer corners pushed out so that the straight outer face still covers the arc.
            const float out = r2 / std::cos(step * 0.5f * kPi / 180.0f);
            // Runs from a1 to a0 along the outside, then back along the inside, which is the
            // clockwise order PieceMesh needs. For the outer ring, out is 3.1 divided by the
            // cosine of 5 degrees, about 3.112.
            const Vec2 outline[4] = {Polar(out, a1), Polar(out, a0), Polar(r, a0), Polar(r, a1)};
            Piece(ring, outline);
        }
    }

    // A straight wall from radius r1 to r2 at `degrees`.
    void Radial(engine::Node* ring, float r1, float r2, float degrees) {
        const Vec2 u = Polar(1.0f, degrees);
        const Vec2 n{-u.y, u.x};
        const float h = kThickness * 0.5f;
        const Vec2 outline[4] = {u * r2 + n * h, u * r2 - n * h, u * r1 - n * h, u * r1 + n * h};
        Piece(ring, outline);
    }
};

engine::Node* Plate(engine::Scene& scene, engine::Node* parent, const char* name, Vec3 position, Vec3 size,
                    bool trigger) {
    engine::Node* node = scene.CreateNode(name, parent);
    node->SetLocalPosition(position);
    auto* box = node->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return node;
}

}  // namespace

engine::Node* BuildPhysicsDemo(engine::Scene& scene, const PhysicsDemoOptions& options) {
    using namespace engine;
    Builder build{scene, options, Material::MakeLit({0.78f, 0.8f, 0.86f})};

    Node* container = scene.CreateNode("demo-container");
    Node* ring = scene.CreateNode(kPhysicsDemoRing, container);
    ring->AddComponent<PhysicsDemoTurner>();

    // Inner ring open at the top, outer ring open at the bottom, two short radial stubs between.
    build.Ring(ring, kInnerRadius, 8);
    build.Ring(ring, kOuterRadius, 26);
    // The stubs span 1.9 to 2.2 and 2.3 to 2.6, so each leaves about 0.4 of the channel open,
    // enough for a ball of 0.25.
    build.Radial(ring, kInnerRadius + kThickness, kInnerRadius + kThickness + 0.3f, 0.0f);
    build.Radial(ring, kOuterRadius - 0.3f, kOuterRadius, 180.0f);

    // Front and back plates close the slab; they turn with the ring.
    const float o = kOuterRadius + kThickness;
    // A centre at 0.85 and a thickness of 1 put the inner face at 0.35, flush with the wall ends.
    // The width of 7.75 exceeds the ring's outer diameter of about 6.22, so the plate covers it.
    Plate(scene, ring, "edge-collider-1", {0, 0, kWallLength + 0.5f}, {2.5f * o, 2.5f * o, 1.0f}, false);
    Plate(scene, ring, "edge-collider-2", {0, 0, -0.5f - kWallLength}, {2.5f * o, 2.5f * o, 1.0f}, false);

    // Six exit triggers around the ring, fixed in the container.
    const float s = o + 1.0f;
    // With s = 4.1 the inner faces lie 4.1 from the centre on each axis, and the span of 12.3
    // makes neighbours overlap, so the box of triggers has no open edges.
    const Vec3 positions[6] = {{-0.5f - s, 0, 0}, {s + 0.5f, 0, 0}, {0, -0.5f - s, 0},
                               {0, s + 0.5f, 0},  {0, 0, -0.5f - s}, {0, 0, s + 0.5f}};
    const Vec3 sizes[6] = {{1, 3 * s, 3 * s}, {1, 3 * s, 3 * s}, {3 * s, 1, 3 * s},
                           {3 * s, 1, 3 * s}, {3 * s, 3 * s, 1}, {3 * s, 3 * s, 1}};
    for (int i = 0; i < 6; ++i) Plate(scene, container, kPhysicsDemoExit, positions[i], sizes[i], true);

    // Balls in two layers of a centred grid, as the game places them.
    const int layers = static_cast<int>(std::floor(2.0f * kWallLength / kBallSize));
    // Rounded up: 60 balls give 30 per layer and a side of 6; 7 balls split as 4 and 3. With 0
    // balls perLayer is 0, but the loop that divides by it does not run.
    const int perLayer = (options.balls + layers - 1) / layers;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(perLayer))));
    // For 60 balls the grid starts at (-0.625, -0.625, 0.125). A side of 8, or 128 balls, is the
    // largest that keeps the corner balls clear of the inner ring.
    const Vec3 first{-kBallSize * (side - 1) * 0.5f, -kBallSize * (side - 1) * 0.5f, kBallSize * (layers - 1) * 0.5f};
    std::shared_ptr<Mesh> ballMesh = options.visuals ? MakeSphereMesh(0.5f) : nullptr;
    const Rgba colours[3] = {{0.95f, 0.35f, 0.3f}, {0.3f, 0.75f, 0.4f}, {0.3f, 0.5f, 0.95f}};
    std::shared_ptr<Material> ballMaterials[3];
    for (int i = 0; i < 3; ++i) ballMaterials[i] = Material::MakeLit(colours[i], 0.5f);
    for (int k = 0; k < options.balls; ++k) {
        const int h = k / perLayer, cell = k % perLayer;
        Node* ball = scene.CreateNode("ball", ring);
        ball->SetLocalScale(Vec3(kBallSize));
        ball->SetLocalPosition(first + Vec3(kBallSize * (cell % side), kBallSize * (cell / side), -kBallSize * h));
        ball->AddComponent<SphereCollider>();
        ball->AddComponent<RigidBody>();
        if (options.visuals) {
            ball->AddComponent<MeshFilter>()->mesh = ballMesh;
            ball->AddComponent<MeshRenderer>()->SetMaterial(ballMaterials[k % 3]);
        }
    }

    if (options.visuals) {
        Node* cameraNode = scene.CreateNode("main-camera");
        cameraNode->SetLocalPosition({0.0f, 0.0f, -12.0f});
        cameraNode->AddComponent<Camera>()->fieldOfView = 50.0f;
        Node* lightNode = scene.CreateNode("light");
        lightNode->SetLocalEulerAngles({35.0f, -25.0f, 0.0f});
        lightNode->AddComponent<Light>();
        // An engine without a render system gets no sky, and the rest of the scene is still built.
        if (RenderSystem* render = RenderSystem::Of(scene.GetEngine())) {
            render->Settings().skyMaterial = Material::MakeSky({0.25f, 0.45f, 0.85f}, {0.95f, 0.8f, 0.65f});
        }
    }
    return ring;
}

}  // namespace demos
