#pragma once
// Draws nothing and counts what would be drawn: headless runs, scene tests and benchmarks.

#include "platform/render/RenderBackend.h"

namespace engine {

class NullRenderBackend final : public RenderBackend {
public:
    bool Initialise(std::string& /*error*/) override { return true; }
    bool DrawsToScreen() const override { return false; }
    void BeginFrame(const FrameSetup& frame) override;
    void DrawSky(const SkyParams& sky) override;
    void DrawGeometry(const Geometry& geometry, const Mat4& world, const SurfaceParams& surface) override;
    void DrawInstanced(const Geometry& geometry, const std::vector<InstanceData>& instances,
                       const SurfaceParams& surface) override;
    void DrawSphereImpostors(const std::vector<SphereInstance>& spheres, const SurfaceParams& surface) override;
    void DrawShadow(const Geometry& geometry, const Mat4& world, const Mat4& flatten, float strength) override;
    void DrawBlobShadows(const std::vector<InstanceData>& blobs) override;
    void EndFrame() override {}

    // The last frame's setup and sky, for tests.
    const FrameSetup& LastFrame() const { return frame_; }
    bool SkyDrawn() const { return skyDrawn_; }
    const SkyParams& LastSky() const { return sky_; }

private:
    FrameSetup frame_;
    SkyParams sky_;
    bool skyDrawn_ = false;
};

}  // namespace engine
