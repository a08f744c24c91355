#pragma once
// Draws the scene in the engine's Render phase through a back end (GL or null).
//
// Each frame: the main camera (Camera::Main), the first active Light, the sky of Settings(),
// then every active MeshRenderer with a mesh and a material:
//  - renderers whose material draws a sphere impostor are drawn as spheres, one draw per shading
//    whatever their meshes (which give only each sphere's centre and radius);
//  - other renderers sharing one mesh are drawn instanced, one draw per mesh and shading;
//  - renderers whose nodes share a parent and a material are merged into one vertex buffer in
//    the parent's space and drawn with the parent's world matrix; the merge is rebuilt only when
//    a member's mesh version, local placement or the membership changes;
//  - any other renderer is drawn alone;
//  - then the shadows of materials that cast them (ShadowKind), onto their parent's plane, on the
//    surfaces whose material receives them.
// Without a main camera nothing is drawn (the frame is cleared on the GL back end).
// UI systems draw in their own Render hook after this one (add them after this system).

#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"

namespace engine {

class Camera;
class Light;
struct ScreenSize;

class Engine;
class Mesh;
class MeshRenderer;
class Node;

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;

    // A render system over the null back end.
    static std::unique_ptr<RenderSystem> MakeHeadless();
    // The engine's render system, or nullptr.
    static RenderSystem* Of(Engine& engine);

    // Initialises the back end; false with the reason (e.g. a shader's compile log) in `error`.
    bool Initialise(std::string& error);

    RenderSettings& Settings() { return settings_; }
    const RenderSettings& Settings() const { return settings_; }
    // What the last frame drew.
    const RenderStats& Stats() const { return stats_; }
    RenderBackend& Backend() { return *backend_; }
    // True when frames really reach a screen (a GL back end).
    bool DrawsToScreen() const { return backend_->DrawsToScreen(); }

    void Render(Engine& engine) override;
    // The back end is initialised again in the new context.
    void OnGraphicsReset(Engine& engine) override;

    // Merges ahead of time the batches that the renderers under the switched-off node `root` will
    // be drawn with once it is switched on (see the class comment), so that the first frame that
    // draws them finds them built. A batch merged so waits for its first draw as long as its
    // parent node lives; one that no longer matches then (a member moved or changed) is merged
    // again as usual.
    void Prepare(Node& root);

    // Called by MeshRenderer when it becomes active / inactive.
    void Register(MeshRenderer& renderer);
    // Enabled cameras, in the order they were switched on; MainCamera is the first main one.
    void RegisterCamera(Camera& camera);
    void UnregisterCamera(Camera& camera);
    Camera* MainCamera() const;
    // Enabled lights, in the order they were switched on; the first active one lights the scene.
    void RegisterLight(Light& light);
    void UnregisterLight(Light& light);
    void Unregister(MeshRenderer& renderer);
    std::size_t RegisteredCount() const { return renderers_.size(); }
    // Entries kept between frames, for tests of what a cleared level leaves behind: cached mesh
    // geometry, merged batches, and the per-frame scratch maps (mesh use counts, parent groups,
    // instanced groups, sphere impostor groups among them).
    struct CacheCounts {
        std::size_t meshes = 0;
        std::size_t batches = 0;
        std::size_t meshUses = 0;
        std::size_t groups = 0;
        std::size_t instanced = 0;
    };
    CacheCounts GetCacheCounts() const;

private:
    struct Caches;  // mesh geometry and batches kept between frames, and per-frame scratch

    // The steps of a frame, in the order Render takes them.
    FrameSetup SetUpFrame(const ScreenSize& screen, const Camera* camera) const;  // camera, light
    void DrawSky();
    void GatherItems();          // the drawable renderers, and how many share each mesh
    // The drawable renderers under `node` in the order they register when it is switched on.
    void GatherSubtree(Node& node, bool isRoot);
    void SortItems();            // shared meshes to instanced groups, the rest by parent and material
    void DrawParentGroups();     // merged batches (rebuilt when changed), or one by one
    void DrawInstancedGroups();  // one draw per shared mesh and shading, then the sphere impostors
    void DrawShadows();          // shape shadows gathered while drawing, then the blobs in one draw
    void DropUnusedCaches();     // geometry nothing drew this frame, surplus scratch entries
    void TakeBackendStats();     // the back end's counts with this frame's batch counts
    // Shadows of one draw or one node, kept for DrawShadows when the light reaches their plane.
    void AddShapeShadow(const Geometry& geometry, const Mat4& world, const Node* parent, const Material& material);
    void AddBlobShadow(const Node& node, const Mesh& mesh, const Material& material);

    std::unique_ptr<RenderBackend> backend_;
    RenderSettings settings_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::unique_ptr<Caches> caches_;
    RenderStats stats_;
    std::uint64_t frame_ = 0;
    Vec3 lightDirection_{0.0f, 0.0f, 1.0f};  // this frame's light, for its shadows
    bool lightOn_ = false;
};

}  // namespace engine
