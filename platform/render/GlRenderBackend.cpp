/*
 * Draws the 3D pass of a frame with OpenGL. BeginFrame clears the buffers and loads camera and
 * light into the lit programs, the draw methods add to the picture and to the statistics, and
 * EndFrame resolves it and resets the state. The GPU copy of a geometry is made at its first draw
 * and travels with the geometry. Surfaces mark the stencil buffer and the shadow draws read those
 * marks, so receivers have to be drawn before shadows, and the sky, which ignores depth, before
 * any surface. Until Initialise has succeeded, drawing does nothing.
 */
#include "platform/render/GlRenderBackend.h"

#include <cmath>
#include <cstddef>
#include <optional>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlResources.h"
#include "platform/render/MultisampleTarget.h"
#include "platform/render/ShaderSources.h"

namespace engine {

namespace {

// GPU copy of one Geometry, kept in its backendData.
struct GpuGeometry {
    VertexArray vao;            // positions and normals, for single draws
    GlBuffer vertices;
    GlBuffer indices;
    GLsizei indexCount = 0;
    // Made on the first instanced draw: the same buffers plus the per-instance attributes.
    std::optional<VertexArray> instancedVao;
    std::optional<GlBuffer> instanceBuffer;
    // Upload compares this with the current generation and replaces the whole copy when they
    // differ, the instanced objects included.
    std::uint64_t generation = GlContextGeneration();  // made in that GL context
};

// One instance as it lies in the buffer: 80 bytes, with the colour at byte 64. BindInstanceLayout
// describes the same layout to GL and FillInstances writes it, so the three change together.
struct InstanceVertex {
    float model[16];
    float color[4];
};

// Records the layout in whichever vertex array is bound, so the caller binds the right one first.
// Each attribute remembers the array buffer bound when its pointer is set, and the index buffer
// binding belongs to the vertex array as well, which is why the plain and the instanced vertex
// array both need this call.
void BindVertexLayout(const GpuGeometry& g) {
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices.Id());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offsetof(GpuVertex, normal)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices.Id());
}

// Per-instance attributes 2..5 (model matrix columns) and 6 (colour) from `buffer`.
void BindInstanceLayout(const GlBuffer& buffer) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Id());
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(2 + column);
        // A matrix attribute takes four locations of four floats each: column 2 is attribute 4 and
        // starts at byte 2 * 4 * 4 = 32.
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceVertex),
                              reinterpret_cast<const void*>(offsetof(InstanceVertex, model) + column * 4 * sizeof(float)));
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(2 + column, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceVertex),
                          reinterpret_cast<const void*>(offsetof(InstanceVertex, color)));
    glVertexAttribDivisor(6, 1);
}

// Per sphere of an impostor draw: attribute 2 (centre, radius) and 3 (colour).
struct SphereVertex {
    float sphere[4];
    float color[4];
};

// Like BindInstanceLayout, this writes into the bound vertex array. The stride is 32 bytes, with
// the colour at byte 16.
void BindSphereLayout(const GlBuffer& buffer) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Id());
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SphereVertex),
                          reinterpret_cast<const void*>(offsetof(SphereVertex, sphere)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(SphereVertex),
                          reinterpret_cast<const void*>(offsetof(SphereVertex, color)));
    glVertexAttribDivisor(3, 1);
}

void FillSpheres(std::vector<SphereVertex>& data, const std::vector<SphereInstance>& spheres) {
    // The vector is kept from draw to draw, so it allocates only when a batch is larger than those
    // before.
    data.resize(spheres.size());
    for (std::size_t i = 0; i < spheres.size(); ++i) {
        const SphereInstance& s = spheres[i];
        data[i] = {{s.centre.x, s.centre.y, s.centre.z, s.radius}, {s.color.r, s.color.g, s.color.b, s.color.a}};
    }
}

void FillInstances(std::vector<InstanceVertex>& data, const std::vector<InstanceData>& instances) {
    data.resize(instances.size());
    for (std::size_t i = 0; i < instances.size(); ++i) {
        const float* m = glm::value_ptr(instances[i].world);
        // glm stores matrices column by column, the order in which BindInstanceLayout hands the
        // columns to attributes 2 to 5.
        std::copy(m, m + 16, data[i].model);
        const Rgba& c = instances[i].color;
        data[i].color[0] = c.r;
        data[i].color[1] = c.g;
        data[i].color[2] = c.b;
        data[i].color[3] = c.a;
    }
}

// The number passed to the shaders as uShading. Any kind other than unlit and glossy shares the
// default, 0.
int ShadingCode(ShadingKind kind) {
    switch (kind) {
        case ShadingKind::Unlit: return 1;
        case ShadingKind::Glossy: return 2;
        default: return 0;
    }
}

// Stencil values of the 3D pass: 0 nothing receives shadows here, 1 a receiver, 2 a receiver
// already darkened by a shape shadow (so that overlapping shapes darken it once).
constexpr GLint kReceiver = 1;

// Returns the GPU copy of the geometry, made or refreshed if need be. The copy lives in
// backendData as an untyped pointer that is cast back here, so nothing else may store another type
// there. A refresh leaves the geometry's plain vertex array bound, so callers bind the one they
// draw with afterwards.
GpuGeometry& Upload(const Geometry& geometry) {
    // A copy made in a lost GL context is made again in the current one.
    if (!geometry.backendData ||
        static_cast<const GpuGeometry*>(geometry.backendData.get())->generation != GlContextGeneration()) {
        geometry.backendData = std::make_shared<GpuGeometry>();
        // Zero stands for nothing uploaded yet and forces the upload below, whatever the
        // geometry's version is.
        geometry.uploadedVersion = 0;
    }
    auto& g = *static_cast<GpuGeometry*>(geometry.backendData.get());
    if (geometry.uploadedVersion != geometry.version || geometry.uploadedVersion == 0) {
        // Bound before the index upload, because binding an index buffer changes the bound vertex
        // array; otherwise the one left from an earlier draw would get this geometry's indices.
        g.vao.Bind();
        g.vertices.Upload(GL_ARRAY_BUFFER, geometry.vertices.data(), geometry.vertices.size() * sizeof(GpuVertex),
                          GL_STATIC_DRAW);
        // The buffers keep their ids when they are filled again, so an instanced vertex array made
        // earlier still refers to the new data.
        g.indices.Upload(GL_ELEMENT_ARRAY_BUFFER, geometry.indices.data(),
                         geometry.indices.size() * sizeof(std::uint32_t), GL_STATIC_DRAW);
        BindVertexLayout(g);
        g.indexCount = static_cast<GLsizei>(geometry.indices.size());
        geometry.uploadedVersion = geometry.version;
    }
    return g;
}

}  // namespace

// All GL objects of the back end and the values of the current frame. Initialise fills one of
// these completely before it becomes impl_, so a non-null impl_ means that every program has been
// built.
struct GlRenderBackend::Impl {
    ShaderProgram surface;
    ShaderProgram instanced;
    ShaderProgram sky;
    ShaderProgram shadow;
    ShaderProgram blobShadow;
    ShaderProgram sphereImpostor;
    VertexArray emptyVao;  // core profiles need one bound even for attribute-less draws
    // The square x, y in -1..1 (two triangles) that blob shadows and sphere impostors are drawn
    // on, with their instances.
    GlBuffer squareCorners;
    VertexArray blobVao;
    GlBuffer blobInstances;
    VertexArray sphereVao;
    GlBuffer sphereInstances;
    std::optional<MultisampleTarget> multisample;  // none: the pass draws straight to the window
    bool drawingToTarget = false;                  // this frame
    FrameSetup frame;
    Mat4 viewProjection{1.0f};
    // DrawInstanced and DrawBlobShadows both fill this one and upload it before they return, so
    // its content matters only within one call.
    std::vector<InstanceVertex> instanceScratch;
    std::vector<SphereVertex> sphereScratch;

    // Leaves `p` as the program in use, and BeginFrame relies on that for the uniforms it sets
    // afterwards.
    void SetFrameUniforms(const ShaderProgram& p) const {
        p.Use();
        glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(p.Uniform("uLightDirection"), 1, glm::value_ptr(frame.lightDirection));
        glUniform3fv(p.Uniform("uLightColor"), 1, glm::value_ptr(frame.lightColor));
        glUniform3fv(p.Uniform("uAmbient"), 1, glm::value_ptr(frame.ambientColor));
        glUniform3fv(p.Uniform("uCameraPosition"), 1, glm::value_ptr(frame.cameraPosition));
    }
    // Needs `p` to be the program in use, since glUniform calls act on that one. It also sets the
    // stencil state, so each surface draw calls it before drawing.
    static void SetSurfaceUniforms(const ShaderProgram& p, const SurfaceParams& s) {
        // Unlit surfaces get no highlight, whatever their specular value says.
        glUniform1f(p.Uniform("uSpecular"), s.shading == ShadingKind::Unlit ? 0.0f : s.specular);
        glUniform1f(p.Uniform("uShininess"), s.shininess);
        glUniform1i(p.Uniform("uShading"), ShadingCode(s.shading));
        // A receiver marks the pixels it covers, any other surface clears them: whichever is
        // drawn first, a pixel takes shadows only where a receiver is what the camera sees.
        glStencilFunc(GL_ALWAYS, kReceiver, 0xff);
        // The third operation applies where the depth test passes: a visible receiver pixel
        // becomes 1 and any other surface sets it to 0. Hidden pixels keep the mark of what is in
        // front.
        glStencilOp(GL_KEEP, GL_KEEP, s.receivesShadows ? GL_REPLACE : GL_ZERO);
    }
    // Blending that keeps (1 - alpha) of what is there, depth tested but not written.
    static void BeginShadowState() {
        // Shadows leave the depth buffer as the surfaces made it, so one shadow never hides
        // another.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
    }
    // Back to the state BeginFrame set up. Culling is turned on here because DrawBlobShadows turns
    // it off, and the stencil operations go back to keeping the marks.
    static void EndShadowState() {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glStencilFunc(GL_ALWAYS, kReceiver, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
};

GlRenderBackend::GlRenderBackend(std::shared_ptr<void> contextKeepAlive, int multisamples)
    : contextKeepAlive_(std::move(contextKeepAlive)), multisamples_(multisamples) {}

GlRenderBackend::~GlRenderBackend() = default;

// Builds the programs into locals and moves them over once all have succeeded. On a failure the
// locals release what was built, `error` holds the log of the failing program and impl_ is left as
// it was.
bool GlRenderBackend::Initialise(std::string& error) {
    auto impl = std::make_unique<Impl>();
    // The define selects the instanced variant of the same source. As the text then starts with
    // the define, CompileStage puts its version line ahead of both.
    const std::string instancedVertex = std::string("#define INSTANCED\n") + std::string(shaders::kSurfaceVertex);
    const std::string surfaceFragment = std::string(shaders::kSurfaceShading) + std::string(shaders::kSurfaceFragment);
    auto surface = ShaderProgram::Build("surface", shaders::kSurfaceVertex, surfaceFragment, error);
    if (!surface) return false;
    auto instanced = ShaderProgram::Build("surface-instanced", instancedVertex, surfaceFragment, error);
    if (!instanced) return false;
    const std::string sphereFragment =
        std::string(shaders::kSurfaceShading) + std::string(shaders::kSphereImpostorFragment);
    auto sphere = ShaderProgram::Build("sphere-impostor", shaders::kSphereImpostorVertex, sphereFragment, error);
    if (!sphere) return false;
    auto sky = ShaderProgram::Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error);
    if (!sky) return false;
    auto shadow = ShaderProgram::Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error);
    if (!shadow) return false;
    const std::string blobVertex = std::string("#define INSTANCED\n") + std::string(shaders::kShadowVertex);
    auto blob = ShaderProgram::Build("shadow-blob", blobVertex, shaders::kShadowFragment, error);
    if (!blob) return false;
    impl->surface = std::move(*surface);
    impl->instanced = std::move(*instanced);
    impl->sky = std::move(*sky);
    impl->shadow = std::move(*shadow);
    impl->blobShadow = std::move(*blob);
    impl->sphereImpostor = std::move(*sphere);

    // Two triangles over the disc's square, clockwise from its -z side; blobs are drawn unculled.
    const float corners[] = {-1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, -1.0f, 0.0f,
                             -1.0f, 1.0f, 0.0f, 1.0f, -1.0f, 0.0f, -1.0f, -1.0f, 0.0f};
    // The array buffer is not part of a vertex array, but the attribute pointers set below are, so
    // the vertex array has to be bound before them.
    impl->blobVao.Bind();
    impl->squareCorners.Upload(GL_ARRAY_BUFFER, corners, sizeof(corners), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    BindInstanceLayout(impl->blobInstances);
    impl->sphereVao.Bind();
    // Bound again because BindInstanceLayout left the blob instance buffer bound, and attribute 0
    // would otherwise read its corners from there.
    glBindBuffer(GL_ARRAY_BUFFER, impl->squareCorners.Id());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    BindSphereLayout(impl->sphereInstances);
    // Unbound so that later index buffer bindings cannot change the sphere vertex array.
    glBindVertexArray(0);

    std::string why;
    // Having no multisampled target is not an error: the reason is logged and frames are drawn
    // straight to the window.
    impl->multisample = MultisampleTarget::Create(multisamples_, why);
    if (impl->multisample) {
        Log::Info("3D pass drawn with " + std::to_string(impl->multisample->Samples()) + " samples per pixel");
    } else {
        Log::Info("3D pass drawn without multisampling (" + why + "); edges stay hard");
    }
    impl_ = std::move(impl);
    glFrontFace(GL_CW);
    return true;
}

int GlRenderBackend::Multisamples() const {
    return impl_ && impl_->multisample ? impl_->multisample->Samples() : 0;
}

void GlRenderBackend::BeginFrame(const FrameSetup& frame) {
    // The counts start afresh for each frame, even when nothing can be drawn.
    stats_ = {};
    if (!impl_) return;
    impl_->frame = frame;
    impl_->viewProjection = frame.projection * frame.view;
    // Decided anew each frame: if the target cannot be bound at this size, this frame goes to the
    // window and EndFrame skips the resolve.
    impl_->drawingToTarget =
        impl_->multisample && impl_->multisample->Bind(frame.viewportWidth, frame.viewportHeight);
    if (!impl_->drawingToTarget) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame.viewportWidth, frame.viewportHeight);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
    // glClear obeys the write masks, so both have to be open before it or the old depth and
    // stencil values would stay.
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, kReceiver, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // At equal depth the surface drawn first stays.
    glDepthFunc(GL_LESS);
#if !defined(__ANDROID__)
    if (epoxy_is_desktop_gl()) glEnable(GL_MULTISAMPLE);  // always on in GLES
#endif
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    impl_->SetFrameUniforms(impl_->surface);
    impl_->SetFrameUniforms(impl_->instanced);
    // Last of the three on purpose: the impostor program has to be the one in use for the two
    // uniforms set below.
    impl_->SetFrameUniforms(impl_->sphereImpostor);
    // A pixel's height in world units at one unit from the camera, for the impostors' edge room.
    const float focal = frame.projection[1][1];
    // At one unit from the camera the view is 2 / focal high, and the viewport's pixels share that
    // height. With a 60 degree field of view focal is about 1.732, so at 1080 pixels one pixel
    // spans about 0.00107. A viewport without height gives 0 instead of a division by zero.
    const float pixelSpan = frame.viewportHeight > 0 && focal != 0.0f
                                ? 2.0f / (static_cast<float>(frame.viewportHeight) * std::abs(focal))
                                : 0.0f;
    glUniform1f(impl_->sphereImpostor.Uniform("uPixelSpan"), pixelSpan);
    // Follows the same flag as the coverage state in DrawSphereImpostors, so shader and GL state
    // agree within the frame.
    glUniform1i(impl_->sphereImpostor.Uniform("uCoverageToAlpha"), impl_->drawingToTarget ? 1 : 0);
}

void GlRenderBackend::DrawSky(const SkyParams& sky) {
    if (!impl_) return;
    // Only the camera's rotation matters for the sky's directions.
    Mat4 rotationOnly = impl_->frame.view;
    // Clears the translation column, so moving the camera does not shift the sky.
    rotationOnly[3] = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const Mat4 inverse = glm::inverse(impl_->frame.projection * rotationOnly);
    impl_->sky.Use();
    glUniformMatrix4fv(impl_->sky.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3f(impl_->sky.Uniform("uTop"), sky.top.r, sky.top.g, sky.top.b);
    glUniform3f(impl_->sky.Uniform("uBottom"), sky.bottom.r, sky.bottom.g, sky.bottom.b);
    glUniform1f(impl_->sky.Uniform("uRotation"), sky.rotationDegrees);
    // Without a depth test the sky covers the whole screen, including anything drawn before it.
    // Depth writes are off too, so the surfaces drawn later still meet the cleared depth.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);  // the screen-covering triangle runs counter-clockwise
    impl_->emptyVao.Bind();
    // No attributes are enabled, so the shader can tell the three vertices apart only by their
    // index.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    stats_.drawCalls += 1;
    stats_.triangles += 1;
}

void GlRenderBackend::DrawGeometry(const Geometry& geometry, const Mat4& world, const SurfaceParams& surface) {
    // An empty geometry returns before Upload, so no GPU copy is made for it.
    if (!impl_ || geometry.indices.empty()) return;
    GpuGeometry& g = Upload(geometry);
    const ShaderProgram& p = impl_->surface;
    p.Use();
    glUniformMatrix4fv(p.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(world));
    glUniform4f(p.Uniform("uColor"), surface.color.r, surface.color.g, surface.color.b, surface.color.a);
    Impl::SetSurfaceUniforms(p, surface);
    g.vao.Bind();
    glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
    stats_.drawCalls += 1;
    stats_.triangles += static_cast<std::int64_t>(geometry.TriangleCount());
}

void GlRenderBackend::DrawInstanced(const Geometry& geometry, const std::vector<InstanceData>& instances,
                                    const SurfaceParams& surface) {
    if (!impl_ || geometry.indices.empty() || instances.empty()) return;
    GpuGeometry& g = Upload(geometry);
    // The vertex array and its instance buffer are made together, so having the first means having
    // the second. They belong to the GPU copy and go with it when the GL context is replaced.
    if (!g.instancedVao) {
        g.instancedVao.emplace();
        g.instanceBuffer.emplace();
        g.instancedVao->Bind();
        BindVertexLayout(g);
        BindInstanceLayout(*g.instanceBuffer);
    }

    std::vector<InstanceVertex>& data = impl_->instanceScratch;
    FillInstances(data, instances);
    g.instancedVao->Bind();
    // Replaces the whole content at each draw, so a geometry can be drawn instanced several times
    // a frame with different instances.
    g.instanceBuffer->Upload(GL_ARRAY_BUFFER, data.data(), data.size() * sizeof(InstanceVertex), GL_STREAM_DRAW);

    const ShaderProgram& p = impl_->instanced;
    p.Use();
    // surface.color is not read here: each instance brings its own colour. Shading, highlight and
    // shadow marking are shared by the batch.
    Impl::SetSurfaceUniforms(p, surface);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances.size()));
    stats_.drawCalls += 1;
    stats_.instancedDraws += 1;
    stats_.instances += static_cast<int>(instances.size());
    stats_.triangles += static_cast<std::int64_t>(geometry.TriangleCount() * instances.size());
}

void GlRenderBackend::DrawSphereImpostors(const std::vector<SphereInstance>& spheres, const SurfaceParams& surface) {
    if (!impl_ || spheres.empty()) return;
    FillSpheres(impl_->sphereScratch, spheres);
    impl_->sphereVao.Bind();
    // One buffer serves every impostor batch, refilled at each call. The colour again comes from
    // each sphere and not from `surface`.
    impl_->sphereInstances.Upload(GL_ARRAY_BUFFER, impl_->sphereScratch.data(),
                                  impl_->sphereScratch.size() * sizeof(SphereVertex), GL_STREAM_DRAW);
    const ShaderProgram& p = impl_->sphereImpostor;
    p.Use();
    Impl::SetSurfaceUniforms(p, surface);
    // Multisampled, each pixel's worked-out coverage of the outline picks its samples, so edges
    // stay smooth although the shader decides the shape; without samples the edge is hard.
    if (impl_->drawingToTarget) glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    // The squares are drawn whichever way they face; culling comes back on for the surfaces that
    // follow.
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(spheres.size()));
    glEnable(GL_CULL_FACE);
    // Turned off again at once, because it would make the alpha of later surfaces decide which
    // samples they cover.
    glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    stats_.drawCalls += 1;
    stats_.instancedDraws += 1;
    stats_.instances += static_cast<int>(spheres.size());
    stats_.sphereImpostors += static_cast<int>(spheres.size());
    stats_.triangles += 2 * static_cast<std::int64_t>(spheres.size());
}

// Draws the geometry once more through `flatten`, as a dark shape on the receivers. Pixels whose
// stencil value is 0 are left alone, so a receiver drawn after this call gets no shadow from it.
void GlRenderBackend::DrawShadow(const Geometry& geometry, const Mat4& world, const Mat4& flatten, float strength) {
    if (!impl_ || geometry.indices.empty()) return;
    GpuGeometry& g = Upload(geometry);
    const ShaderProgram& p = impl_->shadow;
    p.Use();
    // BeginFrame sets frame uniforms for the lit programs only, so each shadow draw passes its own
    // view projection.
    glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(impl_->viewProjection));
    glUniformMatrix4fv(p.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(world));
    glUniformMatrix4fv(p.Uniform("uFlatten"), 1, GL_FALSE, glm::value_ptr(flatten));
    // Only the alpha counts in this blending: a strength of 0.4 leaves 60 percent of the colour
    // below.
    glUniform4f(p.Uniform("uColor"), 0.0f, 0.0f, 0.0f, strength);
    glUniform1i(p.Uniform("uBlob"), 0);
    Impl::BeginShadowState();
    // Faces turned from the light flatten to mirror images and are culled, so each solid covers
    // its shadow once; the stencil then lets only the first shape shadow darken a receiver pixel.
    glStencilFunc(GL_EQUAL, kReceiver, 0xff);
    // The first shadow to pass the depth test raises the pixel from 1 to 2, and the next one then
    // fails the comparison with 1. Where the depth test fails, the value stays 1 and another
    // shadow may still darken the pixel.
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    g.vao.Bind();
    glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
    Impl::EndShadowState();
    stats_.drawCalls += 1;
    stats_.shadowDraws += 1;
    stats_.triangles += static_cast<std::int64_t>(geometry.TriangleCount());
}

// Draws all blobs in one call, each a square placed by its instance's matrix. The strength comes
// with the instance colour, as uColor is not set here.
void GlRenderBackend::DrawBlobShadows(const std::vector<InstanceData>& blobs) {
    if (!impl_ || blobs.empty()) return;
    FillInstances(impl_->instanceScratch, blobs);
    impl_->blobVao.Bind();
    impl_->blobInstances.Upload(GL_ARRAY_BUFFER, impl_->instanceScratch.data(),
                                impl_->instanceScratch.size() * sizeof(InstanceVertex), GL_STREAM_DRAW);
    const ShaderProgram& p = impl_->blobShadow;
    p.Use();
    glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(impl_->viewProjection));
    // The square is flat already, so the flattening step is the identity.
    glUniformMatrix4fv(p.Uniform("uFlatten"), 1, GL_FALSE, glm::value_ptr(Mat4(1.0f)));
    glUniform1i(p.Uniform("uBlob"), 1);
    Impl::BeginShadowState();
    glDisable(GL_CULL_FACE);
    // On any receiver pixel, shaded by a shape or not: overlapping blobs deepen each other.
    glStencilFunc(GL_LEQUAL, kReceiver, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(blobs.size()));
    Impl::EndShadowState();
    stats_.drawCalls += 1;
    stats_.shadowDraws += 1;
    stats_.blobShadows += static_cast<int>(blobs.size());
    stats_.triangles += 2 * static_cast<std::int64_t>(blobs.size());
}

void GlRenderBackend::EndFrame() {
    if (!impl_) return;
    glDisable(GL_STENCIL_TEST);
    // The flag is only set when a target exists, so the optional needs no second check.
    if (impl_->drawingToTarget) impl_->multisample->ResolveToWindow();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Set again after the resolve, so that later passes find the whole drawable whatever the
    // resolve did to it.
    glViewport(0, 0, impl_->frame.viewportWidth, impl_->frame.viewportHeight);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // The unit is selected before the unbinding, since a texture binding applies to the active
    // unit only.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine
