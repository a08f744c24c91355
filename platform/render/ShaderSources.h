#pragma once
// Sources of the 3D pass's shaders, without their #version line (see ShaderPreamble).
// Each is valid GLSL 3.30 core and GLSL ES 3.00.

#include <string_view>

namespace engine::shaders {

// The surface shading (lit, unlit, glossy) and its uniforms, put in front of each fragment
// shader that shades a surface (kSurfaceFragment, kSphereImpostorFragment).
extern const std::string_view kSurfaceShading;
// Lit / unlit surfaces. With "#define INSTANCED" in front, the model matrix (attributes 2..5)
// and colour (attribute 6) come per instance; otherwise from uModel / uColor.
extern const std::string_view kSurfaceVertex;
extern const std::string_view kSurfaceFragment;
// Spheres drawn as impostors: a square per instance (attribute 0 its corner, 2 the centre and
// radius, 3 the colour) facing the camera over the sphere's outline, each pixel shaded and given
// the depth of the sphere's surface under it.
extern const std::string_view kSphereImpostorVertex;
extern const std::string_view kSphereImpostorFragment;
// Shadows: a mesh flattened onto a plane by uFlatten, or (INSTANCED) soft round blobs on a unit
// disc, each darkening what lies under it.
extern const std::string_view kShadowVertex;
extern const std::string_view kShadowFragment;
// The procedural gradient sky: one full-screen triangle from gl_VertexID.
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;

}  // namespace engine::shaders
