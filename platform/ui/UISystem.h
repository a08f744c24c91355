#pragma once
// The UI back end in the frame loop.
//  - PreUpdate: lays out every canvas and routes the primary pointer (engine.Input(), pixels,
//    origin bottom-left) to the handlers of PointerEvents.h (see UIPointerRouter).
//  - Render (after the 3D pass; add this system after the render system): lays out again,
//    builds the quads and batches (labels rasterised only when they changed) and draws them
//    when the render system draws to a screen. Headless, everything but the GL calls still runs,
//    so Stats() counts what would be drawn.
// Canvases draw by sortingOrder, then hierarchy order; each element's alpha is multiplied by
// the alpha groups from its canvas down.

#include <memory>
#include <vector>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/ui/UIStats.h"

namespace engine {

class Engine;
class FontLibrary;
class UIAtlas;
class UIBatcher;
class UIElementList;
class UIGlRenderer;
class UIPointerRouter;
class Canvas;
class UITextCache;

struct UISettings {
    std::string regularFontPath;  // content path; empty: DejaVu Sans (FontLibrary::kRegularPath)
    std::string boldFontPath;     // empty: DejaVu Sans Bold
    int atlasPageSize = 1024;     // pixels
    // Draw with GL when the render system draws to a screen; false: count only.
    bool allowGl = true;
};

class UISystem : public EngineSystem {
public:
    explicit UISystem(UISettings settings = {});
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The engine's UI system, or nullptr.
    static UISystem* Of(Engine& engine);

    void PreUpdate(Engine& engine) override;
    void Render(Engine& engine) override;
    void OnSceneLoaded(Engine& engine) override;
    // A new GL context: the UI's shader, buffers and textures are made again at the next Render
    // (the atlas pages and images are uploaded whole from their kept pixels).
    void OnGraphicsReset(Engine& engine) override;
    // Low memory: frees the label rasters, the atlas pages but one, the open fonts with their
    // files' bytes and the GPU copies of pages and images; the next Render rasterises and uploads
    // what is on the screen again.
    void OnLowMemory(Engine& engine) override;

    // The last rendered frame.
    const UIStats& Stats() const { return stats_; }
    // True once UI frames are drawn with GL.
    bool DrawsWithGl() const { return gl_ != nullptr; }

    UIPointerRouter& Router() { return *router_; }
    // The press in progress went down on a UI element that takes pointer rays (this frame's
    // routing included: the system routes before the components' Update).
    bool PressStartedOverUI() const;
    FontLibrary& Fonts() { return *fonts_; }
    // Enabled canvases, in the order they were switched on (Canvas registers itself).
    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);

    // The layout of the last PreUpdate or Render.
    const UIElementList& Elements() const { return *elements_; }

private:
    void EnsureGl(Engine& engine);

    UISettings settings_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<UIAtlas> atlas_;
    std::unique_ptr<UITextCache> text_;
    std::unique_ptr<UIElementList> elements_;
    std::unique_ptr<UIPointerRouter> router_;
    std::unique_ptr<UIBatcher> batcher_;
    std::shared_ptr<void> contextKeepAlive_;  // the window's GL context outlives gl_
    std::unique_ptr<UIGlRenderer> gl_;
    bool glChecked_ = false;
    UIStats stats_;
    std::vector<Canvas*> canvases_;
};

}  // namespace engine
