#pragma once
// Sources of the 3D pass's shaders, without their #version line (see ShaderPreamble).
// Each is valid GLSL 3.30 core and GLSL ES 3.00.

#include <string_view>

namespace engine::shaders {

// Lit / unlit surfaces. With "#define INSTANCED" in front, the model matrix (attributes 2..5)
// and colour (attribute 6) come per instance; otherwise from uModel / uColor.
extern const std::string_view kSurfaceVertex;
extern const std::string_view kSurfaceFragment;
// Shadows: a mesh flattened onto a plane by uFlatten, or (INSTANCED) soft round blobs on a unit
// disc, each darkening what lies under it.
extern const std::string_view kShadowVertex;
extern const std::string_view kShadowFragment;
// The procedural gradient sky: one full-screen triangle from gl_VertexID.
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;

}  // namespace engine::shaders
