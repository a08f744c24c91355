#include "platform/window/WindowSystem.h"

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlResources.h"
#include "platform/render/ImageFile.h"

namespace engine {

namespace {

// SDL's video drivers without a screen, fallen back on when no display answers; a program that
// wants one says so in SDL_VIDEODRIVER.
bool DrawsNowhere(const char* driver) {
    if (!driver) return true;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return false;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return !asked || std::string(asked).find(name) == std::string::npos;
}

// Gives the window the icon image at `path` (a content path). The desktop's window managers show
// it; a phone has its launcher icon instead.
void SetWindowIcon(SDL_Window* window, const std::string& path) {
#if defined(__ANDROID__)
    (void)window;
    (void)path;
#else
    std::optional<ImageRgba> image = ImageFile::Load(path);  // reports a missing or broken file
    if (!image) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image->pixels.data(), image->width, image->height, 32,
                                                              image->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning("the window has no icon: " + path + ": " + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface);  // SDL keeps a copy
    SDL_FreeSurface(surface);
#endif
}

}  // namespace

// The SDL window and its GL context, released together once the last holder lets go.
struct WindowSystem::Surface {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Set only once SDL has started video, so a failed start is not undone by the destructor.
    bool videoStarted = false;

    ~Surface() {
        // Reverse order of creation: the context goes before its window, and the video system
        // last.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

WindowSystem::WindowSystem(std::shared_ptr<Surface> surface) : surface_(std::move(surface)) {}

WindowSystem::~WindowSystem() = default;

std::unique_ptr<WindowSystem> WindowSystem::Create(const WindowOptions& options, std::string& error) {
    auto surface = std::make_shared<Surface>();
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as touches only
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The game is laid out for a tall screen: a phone stays upright whichever way it is held. Read
    // by SDL when the window is made; desktop windows ignore it.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, kOrientations);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    surface->videoStarted = true;
    if (DrawsNowhere(SDL_GetCurrentVideoDriver())) {
        error = kNoDisplay;
        return nullptr;
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kGlesBuild ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlesBuild ? 0 : 3);
    const char* wanted = kGlesBuild ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // for a 3D pass drawn straight to the window (shadows)
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // A phone's window covers the whole screen, immersive: SDL's activity hides the status and
    // navigation bars for a full-screen window (they come back over the game on a swipe). The
    // desktop keeps its window.
    if (kFullScreenWindow) flags |= SDL_WINDOW_FULLSCREEN;
    surface->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!surface->window) {
        error = std::string("cannot open a window with ") + wanted + ": " + SDL_GetError();
        return nullptr;
    }
    if (!options.icon.empty()) SetWindowIcon(surface->window, options.icon);
    surface->context = SDL_GL_CreateContext(surface->window);
    if (!surface->context) {
        error = std::string(wanted) + " is not available on this system: " + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(surface->window, surface->context);
#if !defined(__ANDROID__)
    // A driver may hand out an older or other kind of context than asked for.
    const int version = epoxy_gl_version();
    if (epoxy_is_desktop_gl() == kGlesBuild || version < (kGlesBuild ? 30 : 33)) {
        error = std::string(wanted) + " is not available here (the driver offers " +
                (epoxy_is_desktop_gl() ? "OpenGL " : "OpenGL ES ") + std::to_string(version / 10) + "." +
                std::to_string(version % 10) + ")";
        return nullptr;
    }
#endif
    if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) {
        Log::Info(std::string("vsync is not available: ") + SDL_GetError());
    }
    Log::Info(std::string("OpenGL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    auto system = std::unique_ptr<WindowSystem>(new WindowSystem(std::move(surface)));
    system->vsync_ = options.vsync;
    return system;
}

// The untyped pointer still runs Surface's destructor when the last copy goes.
std::shared_ptr<void> WindowSystem::ContextKeepAlive() const { return surface_; }

WindowMetrics WindowSystem::Metrics() const {
    WindowMetrics m;
    SDL_GetWindowSize(surface_->window, &m.windowWidth, &m.windowHeight);
    SDL_GL_GetDrawableSize(surface_->window, &m.drawableWidth, &m.drawableHeight);
    // No size is ever reported below 1, and a missing drawable size falls back to the window's, a
    // scale of one.
    if (m.windowWidth <= 0) m.windowWidth = 1;
    if (m.windowHeight <= 0) m.windowHeight = 1;
    if (m.drawableWidth <= 0) m.drawableWidth = m.windowWidth;
    if (m.drawableHeight <= 0) m.drawableHeight = m.windowHeight;
    return m;
}

void WindowSystem::PollEvents(Engine& engine) {
    WindowMetrics metrics = Metrics();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        engine.NoteMotion();  // input, or the window changed: the next frames are worth drawing promptly
        const TranslatedEvent t = translator_.Apply(event, metrics, engine.Input());
        if (t.paused) engine.SetPaused(*t.paused);
        if (t.toggleFullscreen) SetFullscreen(!fullscreen_);
        if (t.resized) metrics = Metrics();
        if (t.lowMemory) {
            Log::Info("The system is short of memory: the caches that can be rebuilt are freed");
            engine.ReleaseCaches();
        }
        if (t.graphicsReset) AdoptCurrentContext(engine);
    }
    engine.Screen() = {metrics.drawableWidth, metrics.drawableHeight};
}

void WindowSystem::AdoptCurrentContext(Engine& engine) {
    // SDL has made its new context current (Android, coming back with the old one lost); with
    // the same context still current every object is still there.
    SDL_GLContext current = SDL_GL_GetCurrentContext();
    if (!current || current == surface_->context) return;
    surface_->context = current;  // the lost one went with the old surface
    ContextReplaced(engine);
}

bool WindowSystem::RecreateContext(Engine& engine, std::string& error) {
    SDL_GL_MakeCurrent(surface_->window, nullptr);
    SDL_GL_DeleteContext(surface_->context);
    surface_->context = SDL_GL_CreateContext(surface_->window);
    if (!surface_->context) {
        error = std::string("cannot make a new GL context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(surface_->window, surface_->context);
    ContextReplaced(engine);
    return true;
}

void WindowSystem::ContextReplaced(Engine& engine) {
    BeginGlContextGeneration();
    if (vsync_) SDL_GL_SetSwapInterval(1);
    Log::Info("The GL context was replaced: every GPU object is made again");
    engine.ResetGraphics();
}

void WindowSystem::WaitForEvent(int milliseconds) const { SDL_WaitEventTimeout(nullptr, milliseconds); }

void WindowSystem::EndFrame(Engine& engine) {
    if (engine.Paused()) return;  // nothing was drawn; in the background there is no surface to show
    if (!screenshotPath_.empty()) {
        const std::string path = std::exchange(screenshotPath_, std::string());
        screenshotError_.clear();
        screenshotTaken_ = SaveFrame(path, screenshotError_);
    }
    SDL_GL_SwapWindow(surface_->window);
}

bool WindowSystem::SaveFrame(const std::string& path, std::string& error) const {
    const WindowMetrics m = Metrics();
    ImageRgba image;
    image.width = m.drawableWidth;
    image.height = m.drawableHeight;
    // Four bytes per pixel, widened before multiplying so the product cannot overflow int: 1080 x
    // 1920 needs 8,294,400 bytes.
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    while (glGetError() != GL_NO_ERROR) {
        // Errors left by earlier passes are theirs, not the read's.
    }
    // Framebuffer 0 is the window's own; it stays bound after the read.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "cannot read the frame for " + path + " (GL error " + std::to_string(e) + ")";
        Log::Error(error);
        return false;
    }
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;  // the frame is opaque
    // GL returns the bottom row first, while a PNG starts at the top.
    ImageFile::FlipRows(image);
    return ImageFile::SavePng(path, image, &error);
}

void WindowSystem::SetSize(int width, int height) { SDL_SetWindowSize(surface_->window, width, height); }

void WindowSystem::SetFullscreen(bool fullscreen) {
    // The flag follows only a successful switch, so the toggle in PollEvents starts from the real
    // state.
    if (SDL_SetWindowFullscreen(surface_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullscreen_ = fullscreen;
    } else {
        Log::Warning(std::string("cannot switch full screen: ") + SDL_GetError());
    }
}

}  // namespace engine
