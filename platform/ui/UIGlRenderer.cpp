/*
 * Draws a frame's UI batches with OpenGL and keeps the GPU copies of the textures they use. Draw
 * first brings the atlas pages up to date and ages out idle image textures, then uploads the
 * frame's vertices and indices and issues one draw call per batch. Both kinds of texture are
 * refreshed by comparing a stored version with the CPU side's. Initialise must have succeeded
 * before Draw does anything.
 */
#include "platform/ui/UIGlRenderer.h"

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/GlResources.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIBatcher.h"
#include "platform/ui/UIShaderSources.h"

namespace engine {

namespace {

// Version 0 matches no Texture, since those start at 1, so a fresh entry is uploaded on first use.
struct GpuImage {
    std::weak_ptr<Texture> owner;  // a new texture at a dead one's address is not mistaken for it
    Texture2D texture;
    std::uint64_t version = 0;
    int unusedFrames = 0;
};

}  // namespace

struct UIGlRenderer::Impl {
    std::optional<ShaderProgram> program;
    GLint screenSizeLocation = -1;
    GLint textureLocation = -1;
    VertexArray vertexArray;
    GlBuffer vertexBuffer;
    GlBuffer indexBuffer;
    std::vector<Texture2D> pages;
    std::vector<std::uint64_t> pageVersions;
    std::unordered_map<const Texture*, GpuImage> images;

    void SyncPages(UIAtlas& atlas);
    const Texture2D& Image(const std::shared_ptr<Texture>& texture);
};

UIGlRenderer::UIGlRenderer() : impl_(std::make_unique<Impl>()) {}
UIGlRenderer::~UIGlRenderer() = default;

bool UIGlRenderer::Initialise(std::string& error) {
    impl_->program = ShaderProgram::Build("ui", shaders::kUiVertex, shaders::kUiFragment, error);
    if (!impl_->program) return false;
    impl_->screenSizeLocation = impl_->program->Uniform("uScreenSize");
    impl_->textureLocation = impl_->program->Uniform("uTexture");

    // The vertex array records the attribute layout and the index buffer binding. It is therefore
    // unbound first below, and GL_ELEMENT_ARRAY_BUFFER is not unbound while it is active, which
    // would detach the index buffer.
    impl_->vertexArray.Bind();
    glBindBuffer(GL_ARRAY_BUFFER, impl_->vertexBuffer.Id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl_->indexBuffer.Id());
    const auto stride = static_cast<GLsizei>(sizeof(UIVertex));
    auto attribute = [stride](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(UIVertex, position));
    attribute(1, 2, offsetof(UIVertex, uv));
    attribute(2, 4, offsetof(UIVertex, color));
    attribute(3, 2, offsetof(UIVertex, local));
    attribute(4, 2, offsetof(UIVertex, halfSize));
    attribute(5, 1, offsetof(UIVertex, radius));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void UIGlRenderer::Impl::SyncPages(UIAtlas& atlas) {
    const int size = atlas.PageSize();
    for (int i = 0; i < atlas.PageCount(); ++i) {
        const UIAtlas::Page& page = atlas.GetPage(i);
        const auto index = static_cast<std::size_t>(i);
        // A page seen for the first time is uploaded whole, whatever its dirty range says; pages
        // and pageVersions grow together so that one index fits both.
        if (index >= pages.size()) {
            pages.push_back(Texture2D::FromRgba(size, size, page.pixels.data()));
            pageVersions.push_back(page.version);
            atlas.MarkUploaded(i);
            continue;
        }
        if (pageVersions[index] == page.version) continue;
        // Whole rows are sent, so the source needs no row stride: for [10, 20) on a 1024-pixel
        // page, ten rows starting at byte 10 * 1024 * 4 = 40960. Page row 0 becomes texture row 0,
        // matching v measured from the top.
        if (page.dirtyBottom > page.dirtyTop) {
            pages[index].Bind(0);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, page.dirtyTop, size, page.dirtyBottom - page.dirtyTop, GL_RGBA,
                            GL_UNSIGNED_BYTE,
                            page.pixels.data() + static_cast<std::size_t>(page.dirtyTop) * static_cast<std::size_t>(size) * 4u);
        }
        pageVersions[index] = page.version;
        atlas.MarkUploaded(i);
    }
}

const Texture2D& UIGlRenderer::Impl::Image(const std::shared_ptr<Texture>& texture) {
    GpuImage& gpu = images[texture.get()];
    gpu.unusedFrames = 0;
    // The map is keyed by address, which a new texture can reuse after the old one dies. The
    // expired owner then differs from the new one, and the entry starts over.
    if (gpu.owner.lock() != texture) {
        gpu = GpuImage{};
        gpu.owner = texture;
    }
    if (gpu.version != texture->Version() || gpu.texture.Id() == 0) {
        const ImageRgba& pixels = texture->Pixels();
        if (gpu.texture.Id() == 0) {
            gpu.texture = Texture2D::FromRgba(pixels.width, pixels.height, pixels.pixels.data());
        } else {
            gpu.texture.Update(pixels.width, pixels.height, pixels.pixels.data());
        }
        gpu.version = texture->Version();
    }
    return gpu.texture;
}

// Both page vectors are emptied together because SyncPages decides by pages.size() whether a
// version is stored. The next Draw uploads the atlas pages again in full, and images as batches
// use them; the program and buffers stay.
void UIGlRenderer::ReleaseTextures() {
    std::vector<Texture2D>().swap(impl_->pages);
    std::vector<std::uint64_t>().swap(impl_->pageVersions);
    impl_->images.clear();
}

void UIGlRenderer::Draw(const UIBatcher& batches, UIAtlas& atlas, int viewportWidth, int viewportHeight) {
    Impl& d = *impl_;
    if (!d.program) return;
    d.SyncPages(atlas);
    // Image() sets the count back to 0, so an entry goes on the 121st Draw after its last use.
    // This runs before the early return below, so images age even in frames with nothing to draw.
    for (auto it = d.images.begin(); it != d.images.end();) {
        // An image texture unused for a while may be gone: drop its GPU copy.
        if (++it->second.unusedFrames > 120) {
            it = d.images.erase(it);
        } else {
            ++it;
        }
    }
    if (batches.Batches().empty()) return;

    glViewport(0, 0, viewportWidth, viewportHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE as its source factor so that the target's alpha accumulates coverage: 0.5
    // over an opaque 1 gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    d.program->Use();
    glUniform2f(d.screenSizeLocation, static_cast<float>(viewportWidth), static_cast<float>(viewportHeight));
    glUniform1i(d.textureLocation, 0);
    d.vertexArray.Bind();
    d.vertexBuffer.Upload(GL_ARRAY_BUFFER, batches.Vertices().data(), batches.Vertices().size() * sizeof(UIVertex),
                          GL_STREAM_DRAW);
    d.indexBuffer.Upload(GL_ELEMENT_ARRAY_BUFFER, batches.Indices().data(),
                         batches.Indices().size() * sizeof(std::uint32_t), GL_STREAM_DRAW);
    for (const UIBatch& b : batches.Batches()) {
        if (b.texture) {
            d.Image(b.texture).Bind(0);
        } else {
            d.pages[static_cast<std::size_t>(b.atlasPage)].Bind(0);
        }
        // With an index buffer bound, the pointer argument is a byte offset into it: firstIndex
        // 18, the fourth quad, becomes 72.
        glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(b.firstIndex) * sizeof(std::uint32_t)));
    }

    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glDisable(GL_BLEND);
}

}  // namespace engine
