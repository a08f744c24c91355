#include "platform/render/MultisampleTarget.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

// The colour format of the target. OpenGL ES resolves samples by a blit only between colour
// buffers of one format, so there it takes the window's (a window without alpha is RGB8, or RGB565
// on some phones); desktop GL converts while it blits.
GLenum ColourFormatOfWindow() {
    if (!kGlesBuild) return GL_RGBA8;
    GLint red = 8, alpha = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, &red);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    if (alpha > 0) return GL_RGBA8;
    return red <= 5 ? GL_RGB565 : GL_RGB8;
}

}  // namespace

std::optional<MultisampleTarget> MultisampleTarget::Create(int samples, std::string& why) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    const int count = std::min(samples, static_cast<int>(most));
    if (count < 2) {
        why = samples < 2 ? "not asked for" : "the driver offers " + std::to_string(most) + " samples per pixel";
        return std::nullopt;
    }
    MultisampleTarget target;
    target.samples_ = count;
    target.colourFormat_ = ColourFormatOfWindow();
    // A first small allocation tells whether the driver takes this framebuffer at all.
    if (!target.Allocate(16, 16)) {
        why = "the driver refuses a " + std::to_string(count) + "-sample framebuffer";
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return std::nullopt;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return target;
}

bool MultisampleTarget::Allocate(int width, int height) {
    colour_.Storage(samples_, colourFormat_, width, height);
    depthStencil_.Storage(samples_, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_.Id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_.Id());
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    width_ = width;
    height_ = height;
    return complete_;
}

bool MultisampleTarget::Bind(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (width != width_ || height != height_) Allocate(width, height);
    if (!complete_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Id());
    return true;
}

void MultisampleTarget::ResolveToWindow() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.Id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The samples are not needed again; a tiled phone GPU then never writes them out. Desktop GL
    // has the call from 4.3 on.
#if !defined(__ANDROID__)
    const bool canInvalidate = !epoxy_is_desktop_gl() || epoxy_gl_version() >= 43;
#else
    const bool canInvalidate = true;
#endif
    if (canInvalidate) {
        const GLenum attachments[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_STENCIL_ATTACHMENT};
        glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, attachments);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
