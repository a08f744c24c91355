/*
 * Wraps GL programs, buffers, vertex arrays, framebuffers, renderbuffers and textures in movable
 * owners that delete their object when they go. Each owner remembers the context generation its id
 * came from. Once a new generation has begun, owners from an older one drop their ids without a GL
 * call, because the same number may already name another object in the new context. Programs are
 * built from two sources, with a version line put in front where a source brings none.
 */
#include "platform/render/GlResources.h"

#include <vector>

namespace engine {

// GLSL wants the version line ahead of all other code, so this text has to come first. GLSL ES
// gives fragment shaders no default float precision, so it is stated here; desktop GLSL accepts
// the qualifiers without effect.
std::string_view ShaderPreamble(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                : "#version 330 core\nprecision highp float;\nprecision highp int;\n";
}

std::string_view ShaderPreamble() { return ShaderPreamble(kGlesBuild); }

namespace {

// The GL context is a per-thread global of GL itself; its generation goes with it.
std::uint64_t& Generation() {
    static std::uint64_t generation = 1;
    return generation;
}

// Whether `id` is an object of the current context, to be deleted there.
bool Owned(GLuint id, std::uint64_t generation) { return id != 0 && generation == Generation(); }

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero and is 0 when there is no log. At least one
    // zero byte is kept, so the result is then an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

// Works like ShaderLog, with the link messages of a program.
std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

// Returns the compiled shader, which the caller has to delete, or 0 with the compiler's messages
// in `log`.
GLuint CompileStage(GLenum stage, std::string_view source, std::string& log) {
    // A source that brings its own #version line is taken as it is.
    const bool ownVersion = source.substr(source.find_first_not_of(" \t\r\n") == std::string_view::npos
                                              ? source.size()
                                              : source.find_first_not_of(" \t\r\n"))
                                .starts_with("#version");
    const std::string_view preamble = ownVersion ? std::string_view() : ShaderPreamble();
    const char* parts[2] = {preamble.data(), source.data()};
    // The lengths are passed because a string_view need not end in a zero byte.
    const GLint lengths[2] = {static_cast<GLint>(preamble.size()), static_cast<GLint>(source.size())};
    const GLuint shader = glCreateShader(stage);
    if (ownVersion) {
        // Skips the first part, the empty preamble, and passes the source alone.
        glShaderSource(shader, 1, parts + 1, lengths + 1);
    } else {
        glShaderSource(shader, 2, parts, lengths);
    }
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // Read before the delete, since the log goes with the shader.
        log = ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::uint64_t GlContextGeneration() { return Generation(); }
// To be called when a new context has replaced a lost one, before objects are made in it. Objects
// stamped with the old number would otherwise be deleted by id in the new context.
void BeginGlContextGeneration() { ++Generation(); }

ShaderProgram::~ShaderProgram() {
    if (Owned(id_, generation_)) glDeleteProgram(id_);
}

// Releases its own program first, then takes over the id together with its generation. The source
// is left with id 0, so its destructor deletes nothing. The other owners here move in the same
// way.
ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    if (this != &other) {
        if (Owned(id_, generation_)) glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
        generation_ = other.generation_;
    }
    return *this;
}

// Returns no program when a stage or the link fails, with `log` naming the program and the step.
// The shaders made on the way are deleted on each path.
std::optional<ShaderProgram> ShaderProgram::Build(std::string_view name, std::string_view vertexSource,
                                                  std::string_view fragmentSource, std::string& log) {
    std::string stageLog;
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, stageLog);
    if (!vs) {
        log = std::string(name) + ": vertex shader: " + stageLog;
        return std::nullopt;
    }
    const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, stageLog);
    if (!fs) {
        glDeleteShader(vs);
        log = std::string(name) + ": fragment shader: " + stageLog;
        return std::nullopt;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL puts off deleting a shader while it is attached, so detaching lets the deletes below take
    // effect at once.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log = std::string(name) + ": link: " + ProgramLog(program);
        glDeleteProgram(program);
        return std::nullopt;
    }
    return ShaderProgram(program);
}

GlBuffer::~GlBuffer() {
    if (Owned(id_, generation_)) glDeleteBuffers(1, &id_);
}

GlBuffer& GlBuffer::operator=(GlBuffer&& other) noexcept {
    if (this != &other) {
        if (Owned(id_, generation_)) glDeleteBuffers(1, &id_);
        id_ = std::exchange(other.id_, 0);
        generation_ = other.generation_;
    }
    return *this;
}

// Replaces the buffer's whole storage and leaves it bound to `target`. For GL_ELEMENT_ARRAY_BUFFER
// that binding goes into the bound vertex array, so the caller binds the intended one first.
void GlBuffer::Upload(GLenum target, const void* data, std::size_t bytes, GLenum usage) {
    glBindBuffer(target, id_);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, usage);
}

VertexArray::~VertexArray() {
    if (Owned(id_, generation_)) glDeleteVertexArrays(1, &id_);
}

VertexArray& VertexArray::operator=(VertexArray&& other) noexcept {
    if (this != &other) {
        if (Owned(id_, generation_)) glDeleteVertexArrays(1, &id_);
        id_ = std::exchange(other.id_, 0);
        generation_ = other.generation_;
    }
    return *this;
}

Framebuffer::~Framebuffer() {
    if (Owned(id_, generation_)) glDeleteFramebuffers(1, &id_);
}

Framebuffer& Framebuffer::operator=(Framebuffer&& other) noexcept {
    if (this != &other) {
        if (Owned(id_, generation_)) glDeleteFramebuffers(1, &id_);
        id_ = std::exchange(other.id_, 0);
        generation_ = other.generation_;
    }
    return *this;
}

Renderbuffer::~Renderbuffer() {
    if (Owned(id_, generation_)) glDeleteRenderbuffers(1, &id_);
}

Renderbuffer& Renderbuffer::operator=(Renderbuffer&& other) noexcept {
    if (this != &other) {
        if (Owned(id_, generation_)) glDeleteRenderbuffers(1, &id_);
        id_ = std::exchange(other.id_, 0);
        generation_ = other.generation_;
    }
    return *this;
}

// Gives the renderbuffer new storage, so earlier content is lost. In GL, 0 samples means ordinary
// single-sampled storage.
void Renderbuffer::Storage(GLsizei samples, GLenum format, GLsizei width, GLsizei height) {
    glBindRenderbuffer(GL_RENDERBUFFER, id_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

Texture2D::~Texture2D() {
    if (Owned(id_, generation_)) glDeleteTextures(1, &id_);
}

// The size moves along with the id, so that width_ and height_ keep describing the texture held.
Texture2D& Texture2D::operator=(Texture2D&& other) noexcept {
    if (this != &other) {
        if (Owned(id_, generation_)) glDeleteTextures(1, &id_);
        id_ = std::exchange(other.id_, 0);
        generation_ = other.generation_;
        width_ = other.width_;
        height_ = other.height_;
    }
    return *this;
}

Texture2D Texture2D::FromRgba(int width, int height, const std::uint8_t* pixels) {
    Texture2D t;
    glGenTextures(1, &t.id_);
    glBindTexture(GL_TEXTURE_2D, t.id_);
    // Only level 0 is ever filled. GL's default minifying filter expects mipmaps, and without them
    // the texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.Update(width, height, pixels);
    return t;
}

// Allocates the image anew, so the size may differ from the one before. The texture stays bound on
// the active unit.
void Texture2D::Update(int width, int height, const std::uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, id_);
    // Rows are read without padding between them. This is context state and stays set for later
    // uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    width_ = width;
    height_ = height;
}

// Leaves `unit` active, so later texture bindings land there until another unit is selected.
void Texture2D::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace engine
