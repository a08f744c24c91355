#pragma once
// The seam between the render system, which gathers, batches and sorts what to draw on the CPU,
// and a back end that draws it: OpenGL, or the null back end that only counts.
// Per frame the system calls BeginFrame, DrawSky (at most once), any number of DrawGeometry,
// DrawInstanced and DrawSphereImpostors, then the shadows (DrawShadow, DrawBlobShadows) once everything opaque is drawn,
// then EndFrame, all inside its Render hook.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/RenderStats.h"

namespace engine {

// One vertex as uploaded: position and normal, interleaved.
struct GpuVertex {
    Vec3 position;
    Vec3 normal;
};

// Triangle geometry prepared for drawing. `version` grows at every change of its contents;
// a back end may keep uploaded copies in `backendData` and re-upload when the version moves.
// Geometry is owned by the render system; its backendData goes with it.
struct Geometry {
    std::vector<GpuVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::uint64_t version = 0;

    mutable std::shared_ptr<void> backendData;
    mutable std::uint64_t uploadedVersion = 0;

    std::size_t TriangleCount() const { return indices.size() / 3; }
};

// Shading of one draw, taken from its material.
struct SurfaceParams {
    ShadingKind shading = ShadingKind::Lit;
    Rgba color;
    float specular = 0.0f;
    float shininess = 40.0f;
    bool receivesShadows = false;  // shadows drawn later this frame may darken it
};

struct FrameSetup {
    int viewportWidth = 0;  // drawable pixels
    int viewportHeight = 0;
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 cameraPosition{0.0f};
    Rgba clearColor;
    Vec3 lightDirection{0.0f, -1.0f, 0.0f};  // unit, the way the light travels (world)
    Vec3 lightColor{0.0f};                   // colour x intensity; zero: no directional light
    Vec3 ambientColor{0.4f};
};

struct SkyParams {
    Rgba top;
    Rgba bottom;
    float rotationDegrees = 0.0f;  // turn about the world's vertical axis
};

// Per instance of an instanced draw.
struct InstanceData {
    Mat4 world{1.0f};
    Rgba color;
};

// One sphere drawn as an impostor: a world-space centre and radius (world units) and its colour.
struct SphereInstance {
    Vec3 centre{0.0f};
    float radius = 0.0f;
    Rgba color;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Prepares shaders and state; false with a message (a shader's compile log, say) in `error`.
    // Called again after the GL context was replaced: everything is made anew in the new one,
    // and the copies of geometry made in the old one are made again when next drawn.
    virtual bool Initialise(std::string& error) = 0;
    // True for a back end that really draws (a GL context exists and UI may draw after it).
    virtual bool DrawsToScreen() const = 0;

    virtual void BeginFrame(const FrameSetup& frame) = 0;
    virtual void DrawSky(const SkyParams& sky) = 0;
    virtual void DrawGeometry(const Geometry& geometry, const Mat4& world, const SurfaceParams& surface) = 0;
    // Draws `geometry` once per instance; the surface's colour is replaced by each instance's.
    virtual void DrawInstanced(const Geometry& geometry, const std::vector<InstanceData>& instances,
                               const SurfaceParams& surface) = 0;
    // Draws each sphere as one screen-facing square (two triangles) that covers its outline under
    // perspective, shaded as `surface` (its colour replaced by each sphere's) with the normal and
    // depth of the sphere's own surface, so spheres cut into walls and into each other as solid
    // balls would. Edges are smoothed where the pass is multisampled.
    virtual void DrawSphereImpostors(const std::vector<SphereInstance>& spheres, const SurfaceParams& surface) = 0;
    // A shape shadow: `geometry` placed by `world`, then flattened by `flatten` (a world-space
    // projection onto the receiving plane, see ShadowProjection.h), darkening the receiving
    // surfaces it covers by `strength` (0..1). Overlapping shape shadows darken a pixel once.
    virtual void DrawShadow(const Geometry& geometry, const Mat4& world, const Mat4& flatten, float strength) = 0;
    // Soft round shadows: the unit disc (x, y in -1..1, z = 0) placed by each instance's world
    // matrix, darkest (by the instance colour's alpha) at its centre and fading to nothing at its rim.
    virtual void DrawBlobShadows(const std::vector<InstanceData>& blobs) = 0;
    // Ends the 3D pass, leaving the GL state described in GlRenderBackend.h.
    virtual void EndFrame() = 0;

    // Counts of the frame last ended (or being drawn).
    const RenderStats& Stats() const { return stats_; }

protected:
    RenderStats stats_;
};

}  // namespace engine
