#pragma once
// The window, its OpenGL context and its events (SDL2).
// PollEvents fills engine.Input() (see EventTranslator), keeps engine.Screen() at the drawable
// size in pixels, reports pause changes through engine.SetPaused, low memory through
// engine.ReleaseCaches and a new GL context through engine.ResetGraphics. EndFrame saves a requested
// screenshot (the finished frame, UI included) and presents (vsync).

#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/window/EventTranslator.h"

namespace engine {

// SDL_HINT_ORIENTATIONS, set before the window is made: portrait only.
inline constexpr const char* kOrientations = "Portrait";
// Whether the window is made full screen (SDL_WINDOW_FULLSCREEN): on Android only.
#if defined(__ANDROID__)
inline constexpr bool kFullScreenWindow = true;
#else
inline constexpr bool kFullScreenWindow = false;
#endif

// Create's error when SDL found no display and would draw nowhere: its offscreen and dummy video
// drivers are taken only when SDL_VIDEODRIVER names them.
inline constexpr const char* kNoDisplay = "no display";

struct WindowOptions {
    std::string title = "Tumblewick";
    int width = 540;  // window size in points (portrait by default)
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    // The window's icon: a content path of an image (through the ContentLocator); empty for none.
    // One that cannot be read is reported (see ImageFile::Load), and the window opens without it.
    std::string icon;
};

class WindowSystem : public EngineSystem {
public:
    // Opens the window with an OpenGL 3.3 core context (OpenGL ES 3.0 on Android and with TW_GLES),
    // made current.
    // nullptr with a clear reason in `error` when there is no video device or no such GL version.
    static std::unique_ptr<WindowSystem> Create(const WindowOptions& options, std::string& error);
    ~WindowSystem() override;
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    void PollEvents(Engine& engine) override;
    // Presents the frame (and saves a requested screenshot), unless the app is paused.
    void EndFrame(Engine& engine) override;
    // Blocks until an event is waiting or `milliseconds` have passed; the event stays queued for
    // the next PollEvents.
    void WaitForEvent(int milliseconds) const;

    // Holds the GL context (and window) alive: GL back ends keep it until their objects are gone.
    std::shared_ptr<void> ContextKeepAlive() const;
    WindowMetrics Metrics() const;

    // Saves the frame being drawn as a PNG at the next EndFrame, before it is presented.
    void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
    // Reads the current back buffer into a PNG now; false with the reason in `error`.
    bool SaveFrame(const std::string& path, std::string& error) const;
    // Result of the last requested screenshot: empty when it was written.
    const std::string& ScreenshotError() const { return screenshotError_; }
    bool ScreenshotTaken() const { return screenshotTaken_; }

    // Deletes the GL context and makes a new one, as a phone does when it loses the context in
    // the background, then has every system make its GL objects again (engine.ResetGraphics).
    // False with the reason when no new context can be made.
    bool RecreateContext(Engine& engine, std::string& error);

    void SetFullscreen(bool fullscreen);
    // Asks for a window of that size in points (as a user's resize would); engine.Screen() follows
    // at the next PollEvents, once the window system has made the change.
    void SetSize(int width, int height);
    bool Fullscreen() const { return fullscreen_; }

private:
    struct Surface;
    explicit WindowSystem(std::shared_ptr<Surface> surface);
    // After SDL_RENDER_DEVICE_RESET: takes the context SDL made current, when it is a new one.
    void AdoptCurrentContext(Engine& engine);
    void ContextReplaced(Engine& engine);

    std::shared_ptr<Surface> surface_;
    EventTranslator translator_;
    std::string screenshotPath_;
    std::string screenshotError_;
    bool screenshotTaken_ = false;
    bool fullscreen_ = false;
    bool vsync_ = true;
};

}  // namespace engine
