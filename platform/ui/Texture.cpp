#include "platform/ui/Texture.h"

namespace engine {

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    // ImageFile logs a failure with the path and the reason.
    std::optional<ImageRgba> image = ImageFile::Load(path);
    if (!image) return nullptr;
    return std::make_shared<Texture>(std::move(*image));
}

}  // namespace engine
