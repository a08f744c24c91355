#pragma once
// An image for UI drawing, kept on the CPU; the UI system uploads it to the GPU when drawn and
// again whenever its pixels change. Shared between images by std::shared_ptr.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/ImageFile.h"

namespace engine {

class Texture {
public:
    explicit Texture(ImageRgba image) : image_(std::move(image)) {}

    // Loads a PNG (or any format SDL2_image reads); nullptr with an error naming the path.
    static std::shared_ptr<Texture> Load(const std::string& path);

    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    // RGBA rows from the top of the image down.
    const ImageRgba& Pixels() const { return image_; }
    void SetPixels(ImageRgba image) {
        image_ = std::move(image);
        ++version_;
    }
    // Grows whenever the pixels change.
    std::uint64_t Version() const { return version_; }

private:
    ImageRgba image_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
