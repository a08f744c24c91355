#pragma once
// RAII wrappers of OpenGL objects for the render and UI passes. Each needs a current GL context
// when made and when destroyed; all are movable, not copyable. GL names are 0 when empty.
// Shader sources are best given without a #version line: ShaderPreamble() is then put in front,
// so one source compiles as GLSL 3.30 core (desktop) and GLSL ES 3.00 (Android). A source that
// starts with its own #version line is compiled as it is.
//
// A phone can lose the GL context (the app sent to the background) and hand out a new one. The
// objects of the old context are then gone with it, and their names mean nothing, or another
// object, in the new one: each wrapper remembers the context generation it was made in and is
// dropped without a delete call once a new generation has begun. Owners then make their objects
// again (see EngineSystem::OnGraphicsReset).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/render/GlApi.h"

namespace engine {

// The preamble of this build's GL flavour (kGlesBuild): "#version 330 core" (desktop) or
// "#version 300 es" (Android, TW_GLES), each with default precisions.
std::string_view ShaderPreamble();
// The preamble of either flavour (for validating sources against both).
std::string_view ShaderPreamble(bool gles);

// The generation of the current GL context: 1 for the first, one more for each context that
// replaced a lost one (main thread).
std::uint64_t GlContextGeneration();
// Called by the window once a new context is current in place of a lost one.
void BeginGlContextGeneration();

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& other) noexcept
        : id_(std::exchange(other.id_, 0)), generation_(other.generation_) {}
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;

    // Compiles and links; on failure returns nullopt and puts "<name>: <stage> shader: <GL log>"
    // (or the link log) in `log`.
    static std::optional<ShaderProgram> Build(std::string_view name, std::string_view vertexSource,
                                              std::string_view fragmentSource, std::string& log);

    GLuint Id() const { return id_; }
    void Use() const { glUseProgram(id_); }
    // Location of a uniform, -1 when absent (setting -1 is a no-op in GL).
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    explicit ShaderProgram(GLuint id) : id_(id) {}
    GLuint id_ = 0;
    std::uint64_t generation_ = GlContextGeneration();
};

class GlBuffer {
public:
    GlBuffer() { glGenBuffers(1, &id_); }
    ~GlBuffer();
    GlBuffer(GlBuffer&& other) noexcept : id_(std::exchange(other.id_, 0)), generation_(other.generation_) {}
    GlBuffer& operator=(GlBuffer&& other) noexcept;
    GlBuffer(const GlBuffer&) = delete;
    GlBuffer& operator=(const GlBuffer&) = delete;

    GLuint Id() const { return id_; }
    // Binds to `target` and replaces the contents (usage: GL_STATIC_DRAW, GL_DYNAMIC_DRAW, ...).
    void Upload(GLenum target, const void* data, std::size_t bytes, GLenum usage);

private:
    GLuint id_ = 0;
    std::uint64_t generation_ = GlContextGeneration();
};

class VertexArray {
public:
    VertexArray() { glGenVertexArrays(1, &id_); }
    ~VertexArray();
    VertexArray(VertexArray&& other) noexcept : id_(std::exchange(other.id_, 0)), generation_(other.generation_) {}
    VertexArray& operator=(VertexArray&& other) noexcept;
    VertexArray(const VertexArray&) = delete;
    VertexArray& operator=(const VertexArray&) = delete;

    GLuint Id() const { return id_; }
    void Bind() const { glBindVertexArray(id_); }

private:
    GLuint id_ = 0;
    std::uint64_t generation_ = GlContextGeneration();
};

class Framebuffer {
public:
    Framebuffer() { glGenFramebuffers(1, &id_); }
    ~Framebuffer();
    Framebuffer(Framebuffer&& other) noexcept : id_(std::exchange(other.id_, 0)), generation_(other.generation_) {}
    Framebuffer& operator=(Framebuffer&& other) noexcept;
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    GLuint Id() const { return id_; }

private:
    GLuint id_ = 0;
    std::uint64_t generation_ = GlContextGeneration();
};

class Renderbuffer {
public:
    Renderbuffer() { glGenRenderbuffers(1, &id_); }
    ~Renderbuffer();
    Renderbuffer(Renderbuffer&& other) noexcept : id_(std::exchange(other.id_, 0)), generation_(other.generation_) {}
    Renderbuffer& operator=(Renderbuffer&& other) noexcept;
    Renderbuffer(const Renderbuffer&) = delete;
    Renderbuffer& operator=(const Renderbuffer&) = delete;

    GLuint Id() const { return id_; }
    // Allocates `samples` samples per pixel (0: one) of `format` at width x height.
    void Storage(GLsizei samples, GLenum format, GLsizei width, GLsizei height);

private:
    GLuint id_ = 0;
    std::uint64_t generation_ = GlContextGeneration();
};

// A 2D RGBA8 texture, linear filtering, clamped to its edges.
class Texture2D {
public:
    Texture2D() = default;
    ~Texture2D();
    Texture2D(Texture2D&& other) noexcept
        : id_(std::exchange(other.id_, 0)), generation_(other.generation_), width_(other.width_), height_(other.height_) {}
    Texture2D& operator=(Texture2D&& other) noexcept;
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // From width x height RGBA pixels, 4 bytes each, rows from the top (the texture's v = 0 row is
    // the first row given).
    static Texture2D FromRgba(int width, int height, const std::uint8_t* pixels);
    // Replaces the pixels; the size may change.
    void Update(int width, int height, const std::uint8_t* pixels);

    GLuint Id() const { return id_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void Bind(int unit = 0) const;

private:
    GLuint id_ = 0;
    std::uint64_t generation_ = GlContextGeneration();
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
