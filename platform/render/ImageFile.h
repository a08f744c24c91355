#pragma once
// RGBA8 images read from and written to files (PNG and what SDL2_image reads), CPU side only.
// Rows run from the top of the image down.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ImageRgba {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
};

class ImageFile {
public:
    // Loads an image file through the ContentLocator (a content path, or an absolute path);
    // nullopt with an error logged and put in `error` that names the path ("missing asset file:
    // <path>" when it does not exist).
    static std::optional<ImageRgba> Load(const std::string& path, std::string* error = nullptr);
    // Writes a PNG: made in memory, then written through a temporary file and renamed over
    // `path`, which must be a regular file or a new path (a link, a device or a folder there is
    // left alone). False with the reason (naming the path) in `error`, a failed write included.
    static bool SavePng(const std::string& path, const ImageRgba& image, std::string* error = nullptr);
    // Flips rows in place (GL reads frames bottom row first).
    static void FlipRows(ImageRgba& image);
};

}  // namespace engine
