#pragma once
// Builds the node tree of a level: a root "level-container" holding, for every level file of the
// level (in stack order), a "level-object-container" scaled to the screen's aspect with the maze
// node "main-level-obj" inside it, the maze's wall pieces, two solid edge plates in front of and
// behind the maze, and six exit triggers around it; plus one copy of the receptacle template one
// step below the last level object.
//
// Behind every maze of a known kind it also places a "back-plate" (BackPlateGeometry) and, on it,
// one "exit-marker" per opening of the outer wall (ExitOpenings, found from the pieces just
// built), both beside the walls so they turn with the maze; without their materials they are left
// out.
//
// Coordinates: the stack runs along world y, level object k + 1 one spaceBetweenLevelObjects below
// level object k; the active one ends up at the world origin. Inside a maze node the maze lies in
// the x-y plane, centred on the origin, its axis is z and its walls span z from -wallLength to
// +wallLength. Every wall piece is its own node with its own 24-vertex mesh, the shared wall
// material and a convex mesh collider.
//
// The builder runs on the main thread, synchronously, within the call that starts a level. It does
// not know the game: the game attaches its exit-trigger component through onExitTriggerCreated.
// The root carries a LevelScreenFit, which scales the stack again whenever the screen's size
// changes while the level is played.

#include <functional>
#include <memory>
#include <vector>

#include "level/LevelData.h"
#include "level/LevelInfo.h"
#include "level/LevelObjects.h"
#include "level/MazeSettings.h"
#include "level/WallPieceMesh.h"
#include "platform/core/InputState.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

namespace engine {
class Material;
class Scene;
}  // namespace engine

namespace Quarrytone::Tumblewick {

class LevelScreenFit;

class LevelBuilder {
public:
    struct Result {
        engine::Ref<engine::Node> levelContainer;  // the root "level-container"
        std::vector<LevelObjects> levelObjects;     // record k describes level object k
    };

    explicit LevelBuilder(engine::Scene& scene) : scene_(scene) {}

    MazeSettings settings;
    // Shared by every wall piece; pieces do not own it.
    std::shared_ptr<engine::Material> wallMaterial;
    // The back plate's and the exit markers' materials; none: not built.
    std::shared_ptr<engine::Material> backPlateMaterial;
    std::shared_ptr<engine::Material> exitMarkerMaterial;
    // The receptacle; each level gets one copy (made active, local rotation and scale kept).
    // Without a template no receptacle is placed.
    engine::Node* cylinderTemplate = nullptr;
    // Runs for each exit trigger right after it is made, with its level object's index; the game
    // attaches its exit component here.
    std::function<void(engine::Node& trigger, int levelObjIndex)> onExitTriggerCreated;

    // Offset of the maze's wall container inside the maze node: (0, 0, 0) before each level object
    // is built, set by the triangle builder; after a build it holds the last level object's value.
    engine::Vec3 activeLevelOffset{0.0f};

    // Builds the whole stack of `levelInfo` with level object `activeObjectIndex` upright at the
    // world origin and the others turned 90 degrees about x. Parses level files not yet parsed.
    // `screen` is the screen's size in pixels, used for the aspect scale (followed afterwards by
    // the root's LevelScreenFit).
    Result CreateLevelObjects(LevelInfo& levelInfo, int activeObjectIndex, const engine::ScreenSize& screen);

    // The same build step by step, for a stack built over several frames before it is needed:
    // BeginStack makes the root (switched off when `switchedOff`, so that nothing of the stack
    // plays, collides or draws until the caller switches the root on) and the receptacle; each
    // BuildNextLevelObject builds the next level object in stack order and returns its
    // "level-object-container", or nullptr once all are built; TakeResult hands the stack over.
    void BeginStack(LevelInfo& levelInfo, int activeObjectIndex, const engine::ScreenSize& screen, bool switchedOff);
    engine::Node* BuildNextLevelObject();
    engine::Node* StackRoot() const { return stack_.result.levelContainer.Get(); }
    Result TakeResult();

    // Screen-aspect scale of every level-object container: (shorter side / height) / (design x /
    // design y), that is (width / height) / (design x / design y) on a portrait screen, capped on
    // a screen of 3:4 or wider at 74% of the height fit, so a turned maze keeps
    // clear of the HUD's band above it; 1 for a screen without a size.
    static float AspectScale(const engine::ScreenSize& screen, engine::Vec2 designAspectRatio);
    // The farthest anything built in a maze node of that kind reaches from the maze's axis (its
    // walls, or the back plate around them), in the maze node's units: the radius the maze fills
    // whichever way it is turned. 0 for an unknown kind.
    static float Reach(LevelData::Type type, const MazeSettings& settings);

    // The six exit triggers of one level object around a shell of half-extent `size`.
    void CreateLevelOutsideColliders(const LevelObjects& levelObjects, float size, int index);
    // One exit trigger: a box trigger of `size` at local `position` under `parent`, keeping world scale 1.
    engine::Node* CreateOutsideCollider(int index, engine::Node& parent, engine::Vec3 position, engine::Vec3 size);

    // Maze builders: build the walls under levelObjects.mainLevelObject and write the exit trigger
    // half-extent to outsideColliderSize. A maze whose file was refused gets no walls.
    void CreateCircleLevelMesh(LevelData& levelData, const LevelObjects& levelObjects, float& outsideColliderSize);
    void CreateCircleRing(LevelData& levelData, engine::Node& parentObj, const std::vector<bool>& removedSections,
                          float distance);
    // Radial walls between the ring of radius distance2 (inner) and the ring of radius distance1 (outer).
    void CreateCircleStraightWalls(LevelData& levelData, engine::Node& parentObj, const std::vector<bool>& removedWalls,
                                   float distance1, float distance2);

    void CreateSquareLevelMesh(LevelData& levelData, const LevelObjects& levelObjects, float& outsideColliderSize);
    void SetupSqaureVertWall(engine::Node& parentObj, engine::Vec2 p1, engine::Vec2 p2);
    void SetupSqaureHorWall(engine::Node& parentObj, engine::Vec2 p1, engine::Vec2 p2);

    void CreateTriangleLevelMesh(LevelData& levelData, const LevelObjects& levelObjects, float& outsideColliderSize);
    void SetupTriangleLeftWall(engine::Node& parentObj, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 lDir, engine::Vec2 rDir);
    void SetupTriangleRightWall(engine::Node& parentObj, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 lDir, engine::Vec2 rDir);
    void SetupTriangleBottomWall(engine::Node& parentObj, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 lDir, engine::Vec2 rDir);

    // An empty "wall-piece" under parentObj with an empty mesh and a renderer with wallMaterial.
    engine::Node* CreateWallPieceMesh(engine::Node& parentObj);
    // Fills the piece's mesh from its corners (flat normals) and adds its convex mesh collider.
    // Called once per piece, right after CreateWallPieceMesh.
    void SetupWallPieceMesh(engine::Node& wallPieceObj, const WallCorners& corners);

private:
    void AddWallPiece(engine::Node& parentObj, const WallCorners& corners);
    // The plate and exit markers of the level object just built, beside its walls.
    void CreateBackPlateAndExitMarkers(LevelData::Type type);
    // Size value of a maze kind for its edge plates (0 for an unknown kind).
    float KindSize(LevelData::Type type) const;

    // The stack being built.
    struct Stack {
        LevelInfo* levelInfo = nullptr;
        int activeObjectIndex = 0;
        float scale = 1.0f;  // every container's aspect scale
        int next = 0;        // the level object built next
        engine::Ref<LevelScreenFit> fit;
        Result result;
    };

    engine::Scene& scene_;
    Stack stack_;
    // Of the level object being built: the node its walls go under and the corners of every piece.
    engine::Node* wallContainer_ = nullptr;
    std::vector<WallCorners> builtWalls_;
};

}  // namespace Quarrytone::Tumblewick
