#pragma once
// What a mesh looks like: a shading kind, a colour and named float properties.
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
};

class Material {
public:
    Material() = default;
    explicit Material(ShadingKind kind, Rgba colour = {}) : shading(kind), color(colour) {}

    // A sky material going from `bottom` (horizon and below) to `top` (straight up).
    static std::shared_ptr<Material> MakeSky(Rgba top, Rgba bottom);
    static std::shared_ptr<Material> MakeLit(Rgba colour, float specular = 0.0f);

    ShadingKind shading = ShadingKind::Lit;
    Rgba color;  // main colour (lit, unlit); its alpha is ignored by the 3D pass (opaque only)
    // Sky gradient colours (SkyGradient only).
    Rgba skyTop{0.35f, 0.55f, 0.95f, 1.0f};
    Rgba skyBottom{0.95f, 0.85f, 0.75f, 1.0f};
    // Strength of a white highlight in 0..1 (Lit only): 0 for matte walls, about 0.5 for balls.
    float specular = 0.0f;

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
