#pragma once
// The OpenGL 3.3 core / OpenGL ES 3.0 back end. Needs a current GL context for its whole life;
// `contextKeepAlive` (from the window) keeps that context alive until this back end is gone.
//
// The 3D pass draws into a multisampled target of `multisamples` samples per pixel (see
// MultisampleTarget), resolved into the window's framebuffer by EndFrame; where the driver offers
// none, or none is asked for (0), it draws straight into the window's framebuffer.
//
// State left after EndFrame, for passes drawn after the 3D pass (the UI):
//   default framebuffer bound, viewport = the whole drawable, depth test OFF, depth writes ON,
//   stencil test OFF, face culling OFF (front face stays GL_CW), blending OFF, no program, vertex
//   array or array buffer bound, texture unit 0 active with no 2D texture bound.

#include <memory>

#include "platform/render/RenderBackend.h"

namespace engine {

class GlRenderBackend final : public RenderBackend {
public:
    explicit GlRenderBackend(std::shared_ptr<void> contextKeepAlive = nullptr, int multisamples = 4);
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    bool Initialise(std::string& error) override;
    bool DrawsToScreen() const override { return true; }
    void BeginFrame(const FrameSetup& frame) override;
    void DrawSky(const SkyParams& sky) override;
    void DrawGeometry(const Geometry& geometry, const Mat4& world, const SurfaceParams& surface) override;
    void DrawInstanced(const Geometry& geometry, const std::vector<InstanceData>& instances,
                       const SurfaceParams& surface) override;
    void DrawSphereImpostors(const std::vector<SphereInstance>& spheres, const SurfaceParams& surface) override;
    void DrawShadow(const Geometry& geometry, const Mat4& world, const Mat4& flatten, float strength) override;
    void DrawBlobShadows(const std::vector<InstanceData>& blobs) override;
    void EndFrame() override;

    // Samples per pixel the 3D pass is drawn with (0: straight into the window, no multisampling).
    int Multisamples() const;

private:
    struct Impl;
    // Declared first so that it is released last, after the GL objects in impl_.
    std::shared_ptr<void> contextKeepAlive_;
    std::unique_ptr<Impl> impl_;
    int multisamples_ = 4;
};

}  // namespace engine
