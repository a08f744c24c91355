#pragma once
// The multisampled framebuffer the 3D pass draws into, resolved into the window's framebuffer at
// the end of the pass, so that edges come out smooth. A window's own multisampled framebuffer is
// not used: some drivers (Mesa's software renderer among them) give one but resolve it by taking
// a single sample, while an offscreen target resolved by a blit works the same everywhere
// (OpenGL 3.3, OpenGL ES 3.0). Needs a current GL context for its whole life.

#include <optional>
#include <string>

#include "platform/render/GlResources.h"

namespace engine {

class MultisampleTarget {
public:
    // A target of `samples` samples per pixel (clamped to what the driver allows), or nullopt,
    // with the reason in `why`, where the driver offers fewer than two or no such framebuffer.
    static std::optional<MultisampleTarget> Create(int samples, std::string& why);

    int Samples() const { return samples_; }
    // Binds the target for drawing at width x height pixels, reallocating it when the size
    // changed; false (and the window's framebuffer bound) when the driver refuses that size.
    bool Bind(int width, int height);
    // Copies the averaged samples into the window's framebuffer (left bound for drawing) and
    // lets the driver drop the target's contents.
    void ResolveToWindow();

private:
    MultisampleTarget() = default;
    bool Allocate(int width, int height);

    Framebuffer framebuffer_;
    Renderbuffer colour_;
    Renderbuffer depthStencil_;
    int samples_ = 0;
    GLenum colourFormat_ = GL_RGBA8;
    int width_ = 0;
    int height_ = 0;
    bool complete_ = false;
};

}  // namespace engine
