#pragma once
// Draws the UI batches of a frame with OpenGL (3.3 core / ES 3.0), after the 3D pass: blending
// on, no depth test, no culling, one draw per batch. Keeps a GPU copy of each atlas page
// (uploading only the rows that changed) and of each image texture (again when its version
// moves). Needs a current GL context for its whole life. Leaves the GL state as the 3D pass left
// it (blending off, no program, vertex array, buffer or texture bound).

#include <memory>
#include <string>

namespace engine {

class UIAtlas;
class UIBatcher;

class UIGlRenderer {
public:
    UIGlRenderer();
    ~UIGlRenderer();
    UIGlRenderer(const UIGlRenderer&) = delete;
    UIGlRenderer& operator=(const UIGlRenderer&) = delete;

    // Compiles the UI shader; false with its log in `error`.
    bool Initialise(std::string& error);
    void Draw(const UIBatcher& batches, UIAtlas& atlas, int viewportWidth, int viewportHeight);
    // Frees the GPU copies of the atlas pages and images (low memory); the next Draw uploads what
    // it needs whole.
    void ReleaseTextures();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
