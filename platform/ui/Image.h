#pragma once
// A UI image: a coloured rectangle filling its UIRect, optionally with rounded corners or a
// texture (engine::Texture in platform/ui/Texture.h, loaded from a PNG file).

#include <memory>
#include <string>

#include "platform/ui/Drawable.h"

namespace engine {

class Texture;

class Image : public Drawable {
public:
    float cornerRadius = 0.0f;            // canvas units
    std::shared_ptr<Texture> texture;     // none: a plain colour
};

}  // namespace engine
