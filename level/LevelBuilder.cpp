/*
 * Turns level data into a tree of scene nodes: a root, and below it one container per level
 * object, set out downward along y. BeginStack makes the root and sets the stack's state, each
 * BuildNextLevelObject call adds one maze, and TakeResult hands the result over;
 * CreateLevelObjects runs all three in one go. The kind-specific methods leave their wall
 * container, offset and built corners in members that the plate, exit marker and edge collider
 * steps read afterwards, so walls come first. Those members describe one maze at a time and are
 * reset for the next.
 */
#include "level/LevelBuilder.h"

#include <algorithm>
#include <cmath>

#include "level/BackPlateGeometry.h"
#include "level/CircleMazeGeometry.h"
#include "level/ExitMarkerMesh.h"
#include "level/ExitOpenings.h"
#include "level/LevelScreenFit.h"
#include "level/MazeOutline.h"
#include "level/SquareMazeGeometry.h"
#include "level/TriangleMazeGeometry.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"

namespace Quarrytone::Tumblewick {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

// The factor each level object's container is scaled by, relative to the design screen. With a
// 9:16 design (0.5625), a 1080x2400 screen gives 0.45 / 0.5625 = 0.8, and a 3:4 screen would give
// 1.33 but is held at 0.74 / 0.5625 = 1.316. A screen with no area yet gives 1.
float LevelBuilder::AspectScale(const engine::ScreenSize& screen, Vec2 designAspectRatio) {
    if (screen.width <= 0 || screen.height <= 0) return 1.0f;
    // The camera frames the maze to fit the width of a design-shaped screen (80% of it), with the
    // height to spare: the maze takes its width's share of the height as the screen widens. On a
    // screen of 3:4 or wider the height becomes the limit: there the maze would reach the
    // HUD's band at the top (its top 14%), so it stops at 74% of the height fit: the widest-reaching
    // maze kind, turned any way, then keeps below the band.
    constexpr float kHeightFitShare = 0.74f;
    // Both parts of the design ratio must be positive, as each ends up in a division.
    const float designAspect = designAspectRatio.x / designAspectRatio.y;
    const float widthFit = (static_cast<float>(screen.width) / static_cast<float>(screen.height)) / designAspect;
    // The design aspect divides both terms, so the height limit takes over at a screen aspect of
    // 0.74 whatever the design is.
    return std::min(widthFit, kHeightFitShare / designAspect);
}

// Takes the larger of the walls' and the plate's reach, since either may stick out farther. The
// plate counts even if no plate material is set. An unknown kind gives 0 from both.
float LevelBuilder::Reach(LevelData::Type type, const MazeSettings& settings) {
    float walls = 0.0f;
    switch (type) {
        case LevelData::Type::Circle: walls = CircleMazeGeometry::Reach(settings); break;
        case LevelData::Type::Square: walls = SquareMazeGeometry::Reach(settings); break;
        case LevelData::Type::Triangle: walls = TriangleMazeGeometry::Reach(settings); break;
    }
    return std::max(walls, BackPlateGeometry::Reach(type, settings));
}

// The size setting that the edge colliders are scaled from. The switch has no default, so a
// compiler can warn when a new kind is left out; a value outside the enum falls through to 0.
float LevelBuilder::KindSize(LevelData::Type type) const {
    switch (type) {
        case LevelData::Type::Circle: return settings.circleLevelSize;
        case LevelData::Type::Square: return settings.squareLevelSize;
        case LevelData::Type::Triangle: return settings.triangleLevelSize;
    }
    return 0.0f;
}

LevelBuilder::Result LevelBuilder::CreateLevelObjects(LevelInfo& levelInfo, int activeObjectIndex,
                                                      const engine::ScreenSize& screen) {
    BeginStack(levelInfo, activeObjectIndex, screen, false);
    // The condition does the work: each call builds one object, and null after the last ends the
    // loop.
    while (BuildNextLevelObject()) {
    }
    return TakeResult();
}

// Only makes the root and its fittings; the mazes follow one per BuildNextLevelObject call, which
// lets a caller spread them over time. levelInfo is kept by pointer, so it must stay alive and in
// place until TakeResult.
void LevelBuilder::BeginStack(LevelInfo& levelInfo, int activeObjectIndex, const engine::ScreenSize& screen,
                              bool switchedOff) {
    stack_ = Stack{};
    stack_.levelInfo = &levelInfo;
    stack_.activeObjectIndex = activeObjectIndex;
    // Worked out once, so all objects of a stack share one scale even if the screen changes size
    // while the stack is being built.
    stack_.scale = AspectScale(screen, settings.designAspectRatio);
    const float space = settings.spaceBetweenLevelObjects;
    const int count = static_cast<int>(levelInfo.LevelDatas.size());
    stack_.result.levelObjects.reserve(levelInfo.LevelDatas.size());

    Node* root = scene_.CreateNode("level-container");
    // Done before the root has children, so objects added later stay inactive along with it.
    if (switchedOff) root->SetActive(false);
    // Object k sits at -space * k below the root, so this lift brings the active one to world y 0.
    // With a spacing of 10 and active index 2, the root is at 20, object 2 at 0 and object 3 at
    // -10.
    root->SetWorldPosition({0.0f, space * static_cast<float>(activeObjectIndex), 0.0f});
    stack_.result.levelContainer = root;
    auto* fit = root->AddComponent<LevelScreenFit>();
    fit->designAspectRatio = settings.designAspectRatio;
    fit->fittedTo = screen;
    fit->containers.reserve(static_cast<std::size_t>(count));
    // Six per object, one for each side of the box made by CreateLevelOutsideColliders.
    fit->triggers.reserve(static_cast<std::size_t>(count) * 6u);
    stack_.fit = fit;

    // The template is optional. Its copy goes one spacing below the last maze, which sits at
    // -space * (count - 1), and is switched on explicitly whatever state it comes with.
    if (cylinderTemplate) {
        Node* receptacle = scene_.Instantiate(*cylinderTemplate, root);
        receptacle->SetLocalPosition({0.0f, -space * static_cast<float>(count), 0.0f});
        receptacle->SetActive(true);
    }
}

// Adds the next object in list order and returns its container. Returns null when no stack is
// under way, when the root node is gone, or when the whole list is built.
Node* LevelBuilder::BuildNextLevelObject() {
    Node* root = stack_.result.levelContainer.Get();
    if (!stack_.levelInfo || !root || stack_.next >= static_cast<int>(stack_.levelInfo->LevelDatas.size())) return nullptr;
    const int k = stack_.next++;
    const float space = settings.spaceBetweenLevelObjects;
    LevelData& levelData = stack_.levelInfo->LevelDatas[static_cast<std::size_t>(k)];
    LevelObjects record;
    Node* container = scene_.CreateNode("level-object-container", root);
    Node* maze = scene_.CreateNode("main-level-obj", container);
    record.levelContainer = container;
    record.mainLevelObject = maze;
    // The scale goes on the container and not on the root, so the spacing between objects stays
    // the same on every screen.
    container->SetLocalScale(Vec3(stack_.scale));
    container->SetLocalPosition({0.0f, -space * static_cast<float>(k), 0.0f});
    // Only the active maze faces the camera; the others are tipped so that their axis lies along
    // y. The maze node turns and not the container, so the exit triggers, which hang on the
    // container, stay upright.
    maze->SetLocalEulerAngles(k == stack_.activeObjectIndex ? Vec3(0.0f) : Vec3(90.0f, 0.0f, 0.0f));

    // Clears what the previous maze left. Only the triangle kind sets an offset, so a square built
    // after one would otherwise have its edge colliders shifted, and old corners would hide exits
    // of the new maze.
    activeLevelOffset = Vec3(0.0f);
    float s = 0.0f;
    wallContainer_ = nullptr;
    builtWalls_.clear();
    const LevelData::Type type = levelData.LevelType();
    switch (type) {
        case LevelData::Type::Circle: CreateCircleLevelMesh(levelData, record, s); break;
        case LevelData::Type::Square: CreateSquareLevelMesh(levelData, record, s); break;
        case LevelData::Type::Triangle: CreateTriangleLevelMesh(levelData, record, s); break;
    }
    // Has to follow the wall building: it hangs its nodes on wallContainer_ and looks for exits
    // among builtWalls_.
    CreateBackPlateAndExitMarkers(type);
    const float o = KindSize(type);
    // Wide enough to overhang the maze: a square has half-side o, so a box 2.5 * o across passes
    // it by a quarter of o on each side.
    const Vec3 plateSize(2.5f * o, 2.5f * o, 1.0f);
    const float depth = settings.wallLength;
    Node* front = scene_.CreateNode("edge-collider-1", maze);
    // The box is 1 thick and centred half a unit beyond the wall ends, so its inner face is flush
    // with them at z = wallLength. The visible plate has no collider, so this box closes that
    // side. The offset is added because the box hangs on the maze node, while a triangle's walls
    // sit in a shifted container.
    front->SetLocalPosition(Vec3(0.0f, 0.0f, depth + 0.5f) + activeLevelOffset);
    front->AddComponent<engine::BoxCollider>()->size = plateSize;
    Node* back = scene_.CreateNode("edge-collider-2", maze);
    back->SetLocalPosition(Vec3(0.0f, 0.0f, -0.5f - depth) + activeLevelOffset);
    back->AddComponent<engine::BoxCollider>()->size = plateSize;

    CreateLevelOutsideColliders(record, s, k);
    // Hands the container and its triggers to the component on the root that looks after the
    // screen fit. Triggers are found by name, so this string must match the one in
    // CreateOutsideCollider.
    if (LevelScreenFit* fit = stack_.fit.Get()) {
        fit->containers.emplace_back(container);
        for (Node* child : container->Children()) {
            if (child->Name() == "outside-collider-back") fit->triggers.emplace_back(child);
        }
    }
    stack_.result.levelObjects.push_back(std::move(record));
    return container;
}

// Gives up the result and clears the stack, so levelInfo is no longer held. Called before the list
// is finished, it returns the objects built so far.
LevelBuilder::Result LevelBuilder::TakeResult() {
    Result result = std::move(stack_.result);
    stack_ = Stack{};
    return result;
}

void LevelBuilder::CreateBackPlateAndExitMarkers(LevelData::Type type) {
    if (!wallContainer_) return;  // an unknown kind: no maze, nothing to back or mark
    // The plate needs just the kind and the settings, so a maze whose file gave no walls still
    // gets one. Hanging it on wallContainer_ gives it the triangle's offset too.
    if (backPlateMaterial) {
        Node* plate = scene_.CreateNode("back-plate", wallContainer_);
        plate->AddComponent<engine::MeshFilter>()->mesh = engine::MakePrismMesh(
            BackPlateGeometry::Outline(type, settings), BackPlateGeometry::FrontZ(settings), BackPlateGeometry::BackZ(settings));
        plate->AddComponent<engine::MeshRenderer>()->SetMaterial(backPlateMaterial);
    }
    if (!exitMarkerMaterial || builtWalls_.empty()) return;  // a refused file has no walls to leave through
    // Outline and corners are both in wallContainer_'s space, so they compare directly. Each
    // opening gets its own node and mesh, a hair in front of the plate so the two surfaces do not
    // flicker through each other.
    for (const ExitOpening& opening : ExitOpenings::Find(MazeOutline::Of(type, settings), builtWalls_)) {
        std::vector<Vec3> vertices;
        std::vector<std::uint32_t> triangles;
        ExitMarkerMesh::Build(opening, settings.wallThickness, BackPlateGeometry::MarkerZ(settings), vertices, triangles);
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetVertices(std::move(vertices));
        mesh->SetTriangles(std::move(triangles));
        mesh->RecalculateNormals();
        Node* marker = scene_.CreateNode("exit-marker", wallContainer_);
        marker->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
        marker->AddComponent<engine::MeshRenderer>()->SetMaterial(exitMarkerMaterial);
    }
}

// Six slabs form a closed box around the maze. At scale 1 and size 5, each is centred at 5.5 and
// reaches from 5 to 6, and is 15 wide, so neighbours overlap at the edges and a ball cannot slip
// out between them.
void LevelBuilder::CreateLevelOutsideColliders(const LevelObjects& levelObjects, float size, int index) {
    Node* parent = levelObjects.levelContainer.Get();
    if (!parent) return;
    const float s = size, near = 0.5f + s, wide = 3.0f * s;
    CreateOutsideCollider(index, *parent, {-near, 0.0f, 0.0f}, {1.0f, wide, wide});
    CreateOutsideCollider(index, *parent, {near, 0.0f, 0.0f}, {1.0f, wide, wide});
    CreateOutsideCollider(index, *parent, {0.0f, -near, 0.0f}, {wide, 1.0f, wide});
    CreateOutsideCollider(index, *parent, {0.0f, near, 0.0f}, {wide, 1.0f, wide});
    CreateOutsideCollider(index, *parent, {0.0f, 0.0f, -near}, {wide, wide, 1.0f});
    CreateOutsideCollider(index, *parent, {0.0f, 0.0f, near}, {wide, wide, 1.0f});
}

Node* LevelBuilder::CreateOutsideCollider(int index, Node& parent, Vec3 position, Vec3 size) {
    // Made at the scene root and attached keeping its world placement, so that its world scale
    // stays 1 whatever the container's aspect scale; its position is in the container's units.
    // Switched off until placed: under a stack built switched off it comes into the world only
    // with the stack, never for a moment at the root.
    Node* node = scene_.CreateNode("outside-collider-back");
    node->SetActive(false);
    auto* box = node->AddComponent<engine::BoxCollider>();
    node->SetParent(&parent, true);
    // Set after attaching, because attaching with the world placement kept rewrites the local
    // position.
    node->SetLocalPosition(position);
    box->size = size;
    // Marked as a trigger while still switched off, so it never acts as a solid box.
    box->isTrigger = true;
    node->SetActive(true);
    // Called last, so the listener gets a finished, placed node together with the index of the
    // level object it belongs to.
    if (onExitTriggerCreated) onExitTriggerCreated(*node, index);
    return node;
}

// ---- circle -------------------------------------------------------------------------------------

void LevelBuilder::CreateCircleLevelMesh(LevelData& levelData, const LevelObjects& levelObjects, float& outsideColliderSize) {
    // Set before the early return, so a maze without walls still gets triggers of full size.
    outsideColliderSize = CircleMazeGeometry::TriggerHalfExtent(settings);
    Node* parent = levelObjects.mainLevelObject.Get();
    wallContainer_ = parent;
    const auto& rings = levelData.RemovedCircleWalls();
    const auto& layers = levelData.RemovedStraightWalls();
    if (!parent || !rings || !layers || rings->empty()) return;  // refused or unreadable file: no walls
    // r inner rings make r + 2 rings in all, with r + 1 layers of radial walls between them. For r
    // = 3 the rings are 0 to 4, and layer i - 1 joins ring i - 1 to ring i. The tables must have
    // that many rows.
    const int r = levelData.NumInnerRings();
    CreateCircleRing(levelData, *parent, (*rings)[0], settings.circleInnerSize);
    for (int i = 1; i <= r + 1; ++i) {
        CreateCircleRing(levelData, *parent, (*rings)[static_cast<std::size_t>(i)],
                         CircleMazeGeometry::RingRadius(settings, r, i));
        CreateCircleStraightWalls(levelData, *parent, (*layers)[static_cast<std::size_t>(i - 1)],
                                  CircleMazeGeometry::RingRadius(settings, r, i),
                                  CircleMazeGeometry::RingRadius(settings, r, i - 1));
    }
}

// Draws one ring as n equal sections, each a chain of flat pieces. With n = 8 and smoothness 3, a
// section spans 45 degrees and a piece 15, so section 2 is drawn as 90-105, 105-120 and 120-135.
void LevelBuilder::CreateCircleRing(LevelData& levelData, Node& parentObj, const std::vector<bool>& removedSections,
                                    float distance) {
    const int n = levelData.NumStraightWalls();
    if (n <= 0) return;
    const float a = 360.0f / static_cast<float>(n);
    const float smoothness = settings.circleSmoothness;
    const float step = a / smoothness;
    for (int j = 0; j < n; ++j) {
        // A row shorter than n is allowed: sections without a flag count as present.
        if (static_cast<std::size_t>(j) < removedSections.size() && removedSections[static_cast<std::size_t>(j)]) continue;
        const float start = a * static_cast<float>(j);
        // The same count as CircleMazeGeometry::PiecesPerSection; change both together.
        for (float b = 1.0f; b < smoothness + 1.0f; b += 1.0f) {
            AddWallPiece(parentObj, CircleMazeGeometry::RingPiece(settings, distance, start + step * (b - 1.0f), start + step * b));
        }
    }
}

// distance1 is the outer ring's radius and distance2 the inner one's. Wall j stands at the angle
// where ring section j starts, so radial walls meet the ring at section borders.
void LevelBuilder::CreateCircleStraightWalls(LevelData& levelData, Node& parentObj, const std::vector<bool>& removedWalls,
                                             float distance1, float distance2) {
    const int n = levelData.NumStraightWalls();
    if (n <= 0) return;
    const float a = 360.0f / static_cast<float>(n);
    for (int j = 0; j < n; ++j) {
        if (static_cast<std::size_t>(j) < removedWalls.size() && removedWalls[static_cast<std::size_t>(j)]) continue;
        AddWallPiece(parentObj, CircleMazeGeometry::StraightWall(settings, a * static_cast<float>(j), distance1, distance2));
    }
}

// ---- square -------------------------------------------------------------------------------------

void LevelBuilder::CreateSquareLevelMesh(LevelData& levelData, const LevelObjects& levelObjects, float& outsideColliderSize) {
    outsideColliderSize = SquareMazeGeometry::TriggerHalfExtent(settings);
    Node* parent = levelObjects.mainLevelObject.Get();
    wallContainer_ = parent;
    const auto& vertical = levelData.RemovedVerticalWalls();
    const auto& horizontal = levelData.RemovedHorizontalWalls();
    if (!parent || !vertical || !horizontal) return;
    const int m = levelData.GridMiddleSize();
    const int o = levelData.GridOuterSize();
    // A middle room of m cells with o cells on either side: m = 2 and o = 3 give an 8 by 8 grid.
    const int n = m + 2 * o;
    if (n < 1) return;
    const float size = settings.squareLevelSize;
    // The maze spans -size to +size, so a size of 4 with 8 cells gives cells 1 wide.
    const float c = 2.0f * size / static_cast<float>(n);
    // Reads without a range check: the vertical table must be n + 1 by n, and the horizontal one n
    // by n + 1, the extra line being the far edge.
    const auto flag = [](const LevelData::Table& table, int a, int b) {
        return table[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
    };
    const auto point = [&](int x, int y) { return SquareMazeGeometry::GridPoint(size, c, x, y); };
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            // Each cell builds just the walls on its low x and low y sides, so a wall shared by
            // two cells is made once. The last column and row add the far edges. Walls inside the
            // middle room are left out whatever their flags say.
            if (!SquareMazeGeometry::VertWallInsideRoom(x, y, m, o) && !flag(*vertical, x, y)) {
                SetupSqaureVertWall(*parent, point(x, y), point(x, y + 1));
            }
            if (x == n - 1 && !flag(*vertical, n, y)) SetupSqaureVertWall(*parent, point(n, y), point(n, y + 1));
            if (!SquareMazeGeometry::HorWallInsideRoom(x, y, m, o) && !flag(*horizontal, x, y)) {
                SetupSqaureHorWall(*parent, point(x, y), point(x + 1, y));
            }
            if (y == n - 1 && !flag(*horizontal, x, n)) SetupSqaureHorWall(*parent, point(x, n), point(x + 1, n));
        }
    }
}

void LevelBuilder::SetupSqaureVertWall(Node& parentObj, Vec2 p1, Vec2 p2) {
    AddWallPiece(parentObj, SquareMazeGeometry::VertWall(settings, p1, p2));
}

void LevelBuilder::SetupSqaureHorWall(Node& parentObj, Vec2 p1, Vec2 p2) {
    AddWallPiece(parentObj, SquareMazeGeometry::HorWall(settings, p1, p2));
}

// ---- triangle -----------------------------------------------------------------------------------

void LevelBuilder::CreateTriangleLevelMesh(LevelData& levelData, const LevelObjects& levelObjects,
                                           float& outsideColliderSize) {
    const TriangleMazeGeometry::Frame frame = TriangleMazeGeometry::MakeFrame(settings.triangleLevelSize);
    // Kept in the member as well, since the edge colliders need the same shift later.
    activeLevelOffset = TriangleMazeGeometry::ContainerOffset(frame);
    outsideColliderSize = TriangleMazeGeometry::TriggerHalfExtent(frame);
    Node* maze = levelObjects.mainLevelObject.Get();
    if (!maze) return;
    Node* container = scene_.CreateNode("triangle-container", maze);
    container->SetLocalPosition(activeLevelOffset);
    wallContainer_ = container;

    const auto& left = levelData.RemovedLeftWalls();
    const auto& right = levelData.RemovedRightWalls();
    const auto& bottom = levelData.RemovedBottomWalls();
    if (!left || !right || !bottom) return;
    const int inner = levelData.InnerTriangleSize();
    const int outer = levelData.NumOuterTriangles();
    // Each outer layer takes one cell off all three sides, which shortens the triangle by three
    // rows: an inner size of 2 with one layer gives 5 rows.
    const int rows = inner + 3 * outer;
    if (rows < 1) return;
    const float t = settings.wallThickness;
    for (int r = 0; r < rows; ++r) {
        const auto& leftRow = (*left)[static_cast<std::size_t>(r)];
        const auto& rightRow = (*right)[static_cast<std::size_t>(r)];
        const auto& bottomRow = (*bottom)[static_cast<std::size_t>(r)];
        // Row r holds rows - r cells, so 5 rows hold 5, 4, 3, 2 and 1. Each cell owns its three
        // walls, and the gaps between cells are bounded by those, so no wall is built twice.
        for (int i = 0; i < rows - r; ++i) {
            // Flags sit at the end of their row: with 5 rows, row 2 uses entries 2, 3 and 4. Every
            // row therefore needs at least `rows` entries.
            const auto entry = static_cast<std::size_t>(r + i);
            const TriangleMazeGeometry::Cell cell = TriangleMazeGeometry::MakeCell(frame, rows, r, i, t);
            if (!TriangleMazeGeometry::LeftWallInsideInner(rows, r, i, inner, outer) && !leftRow[entry]) {
                SetupTriangleLeftWall(*container, cell.p1, cell.apex, frame.lDir, frame.rDir);
            }
            if (!TriangleMazeGeometry::RightWallInsideInner(rows, r, i, inner, outer) && !rightRow[entry]) {
                SetupTriangleRightWall(*container, cell.p2, cell.apex, frame.lDir, frame.rDir);
            }
            if (!TriangleMazeGeometry::BottomWallInsideInner(rows, r, i, inner, outer) && !bottomRow[entry]) {
                SetupTriangleBottomWall(*container, cell.p1, cell.p2, frame.lDir, frame.rDir);
            }
        }
    }
}

void LevelBuilder::SetupTriangleLeftWall(Node& parentObj, Vec2 p1, Vec2 p2, Vec2 lDir, Vec2 rDir) {
    AddWallPiece(parentObj, TriangleMazeGeometry::LeftWall(settings, p1, p2, lDir, rDir));
}

void LevelBuilder::SetupTriangleRightWall(Node& parentObj, Vec2 p1, Vec2 p2, Vec2 lDir, Vec2 rDir) {
    AddWallPiece(parentObj, TriangleMazeGeometry::RightWall(settings, p1, p2, lDir, rDir));
}

void LevelBuilder::SetupTriangleBottomWall(Node& parentObj, Vec2 p1, Vec2 p2, Vec2 lDir, Vec2 rDir) {
    AddWallPiece(parentObj, TriangleMazeGeometry::BottomWall(settings, p1, p2, lDir, rDir));
}

// ---- wall pieces --------------------------------------------------------------------------------

void LevelBuilder::AddWallPiece(Node& parentObj, const WallCorners& corners) {
    Node* piece = CreateWallPieceMesh(parentObj);
    SetupWallPieceMesh(*piece, corners);
    // The exit search sees only what is recorded here; a wall added some other way would be marked
    // as an opening.
    builtWalls_.push_back(corners);
}

Node* LevelBuilder::CreateWallPieceMesh(Node& parentObj) {
    Node* piece = scene_.CreateNode("wall-piece", &parentObj);
    // A mesh of its own for each piece, because SetupWallPieceMesh fills it in place.
    piece->AddComponent<engine::MeshFilter>()->mesh = std::make_shared<engine::Mesh>();
    piece->AddComponent<engine::MeshRenderer>()->SetMaterial(wallMaterial);
    return piece;
}

// Fills the piece's mesh and gives it a collider. Meant to run once per piece, as each call adds a
// MeshCollider.
void LevelBuilder::SetupWallPieceMesh(Node& wallPieceObj, const WallCorners& corners) {
    auto* filter = wallPieceObj.GetComponent<engine::MeshFilter>();
    if (!filter) return;
    if (!filter->mesh) filter->mesh = std::make_shared<engine::Mesh>();
    engine::Mesh& mesh = *filter->mesh;
    std::vector<Vec3> vertices = mesh.Vertices();
    std::vector<std::uint32_t> triangles = mesh.Triangles();
    WallPieceMesh::Build(corners, vertices, triangles);
    mesh.Clear();
    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(std::move(triangles));
    mesh.RecalculateNormals();
    auto* collider = wallPieceObj.AddComponent<engine::MeshCollider>();
    // Shares the drawn mesh, so balls meet exactly the shape the player sees.
    collider->mesh = filter->mesh;
    // Works because each piece is a separate simple block; a convex hull around a whole maze would
    // fill its corridors.
    collider->convex = true;
}

}  // namespace Quarrytone::Tumblewick
