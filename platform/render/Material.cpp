/*
 * Builds shared materials for a shading kind, setting the values passed in and leaving other
 * fields at their defaults, and looks up named floats.
 */
#include "platform/render/Material.h"

namespace engine {

std::shared_ptr<Material> Material::MakeSky(Rgba top, Rgba bottom) {
    auto m = std::make_shared<Material>(ShadingKind::SkyGradient);
    m->skyTop = top;
    m->skyBottom = bottom;
    return m;
}

std::shared_ptr<Material> Material::MakeLit(Rgba colour, float specular) {
    auto m = std::make_shared<Material>(ShadingKind::Lit, colour);
    m->specular = specular;
    return m;
}

std::shared_ptr<Material> Material::MakeGlossy(Rgba colour, float specular, float shininess) {
    auto m = std::make_shared<Material>(ShadingKind::Glossy, colour);
    m->specular = specular;
    m->shininess = shininess;
    return m;
}

// Uses find because the map's [] would insert missing names and cannot be called on a const map.
float Material::GetFloat(const std::string& propertyName, float fallback) const {
    auto it = floats_.find(propertyName);
    return it == floats_.end() ? fallback : it->second;
}

}  // namespace engine
