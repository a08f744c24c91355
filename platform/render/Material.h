#pragma once
// What a mesh looks like: a shading kind, a colour, named float properties, and the shadow it casts
// or takes.
// Materials are shared between renderers (std::shared_ptr<Material>); changing one changes every
// renderer that uses it, from the next frame drawn.

#include <map>
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace engine {

enum class ShadingKind {
    Lit,          // Lambert diffuse from the scene's directional light plus ambient, optional specular
    Unlit,        // the colour as is
    SkyGradient,  // a procedural sky: skyBottom at the horizon and below, skyTop overhead
    Glossy,       // a polished round body: Lit's diffuse with ambient falling off toward the outline,
                  // a tight highlight (specular, shininess) and a pale rim that lifts it off a dark ground
};

// The shadow a material's meshes cast along the scene's light onto a plane of their node's parent
// (z = Material::shadowPlaneZ in the parent's space): none, the mesh's own shape flattened onto
// the plane (walls), or a soft round blob under the node's centre, as wide as the mesh (balls).
// Shadows fall only on surfaces whose material receives them, and not at all while the light
// grazes the plane or reaches it from behind.
enum class ShadowKind {
    None,
    Shape,
    Blob,
};

class Material {
public:
    Material() = default;
    explicit Material(ShadingKind kind, Rgba colour = {}) : shading(kind), color(colour) {}

    // A sky material going from `bottom` (horizon and below) to `top` (straight up).
    static std::shared_ptr<Material> MakeSky(Rgba top, Rgba bottom);
    static std::shared_ptr<Material> MakeLit(Rgba colour, float specular = 0.0f);
    static std::shared_ptr<Material> MakeGlossy(Rgba colour, float specular, float shininess);

    ShadingKind shading = ShadingKind::Lit;
    Rgba color;  // main colour (lit, unlit); its alpha is ignored by the 3D pass (opaque only)
    // Sky gradient colours (SkyGradient only).
    Rgba skyTop{0.35f, 0.55f, 0.95f, 1.0f};
    Rgba skyBottom{0.95f, 0.85f, 0.75f, 1.0f};
    // Strength of a white highlight in 0..1 (Lit and Glossy): 0 for matte walls, about 0.5 for balls.
    float specular = 0.0f;
    // Sharpness of that highlight: the exponent of its fall-off (larger is tighter and glossier).
    float shininess = 40.0f;

    ShadowKind castShadow = ShadowKind::None;
    float shadowPlaneZ = 0.0f;    // the plane the shadow falls on, in the parent's space
    float shadowStrength = 0.4f;  // share of the light it takes away where it is darkest, 0..1
    // Shadows darken this surface (the maze's back plate); others are never darkened.
    bool receivesShadows = false;
    // Drawn as a true sphere instead of the mesh's triangles: the sphere that fills the mesh's
    // bounds (centred on them, radius half their widest side in world units), one screen-facing
    // square per node, shaded per pixel with the exact depth of its surface. The mesh gives only
    // the bounds. Meant for many round bodies (balls), each at the cost of two triangles.
    bool sphereImpostor = false;

    // Named float properties. The renderer reads "_Rotation" of a sky material: its turn about the
    // world's vertical axis, in degrees.
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }

    std::string name;  // for logs and content files

private:
    std::map<std::string, float> floats_;
};

}  // namespace engine
