/*
 * Connects the UI's parts into one path: registered canvases become a list of laid-out elements,
 * which pointer routing hit-tests and the batcher turns into quads, with labels coming from the
 * text cache and its atlas. The renderer is the one part tied to a GL context, so it is made late,
 * in Render, and dropped when the context is replaced. Canvases are held as plain pointers, so a
 * canvas has to unregister before it is destroyed.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIBatcher.h"
#include "platform/ui/UIElementList.h"
#include "platform/ui/UIGlRenderer.h"
#include "platform/ui/UIPointerRouter.h"
#include "platform/ui/UITextCache.h"
#include "platform/window/WindowSystem.h"

namespace engine {

namespace {
Vec2 ScreenOf(const Engine& engine) {
    return {static_cast<float>(engine.Screen().width), static_cast<float>(engine.Screen().height)};
}
}  // namespace

UISystem::UISystem(UISettings settings) : settings_(std::move(settings)) {
    fonts_ = std::make_unique<FontLibrary>(
        settings_.regularFontPath.empty() ? FontLibrary::kRegularPath : settings_.regularFontPath,
        settings_.boldFontPath.empty() ? FontLibrary::kBoldPath : settings_.boldFontPath);
    atlas_ = std::make_unique<UIAtlas>(settings_.atlasPageSize);
    // The cache keeps references to the fonts and the atlas, so both have to exist before it.
    text_ = std::make_unique<UITextCache>(*fonts_, *atlas_);
    elements_ = std::make_unique<UIElementList>();
    router_ = std::make_unique<UIPointerRouter>();
    batcher_ = std::make_unique<UIBatcher>();
}

UISystem::~UISystem() {
    // GL objects go first, while the other members (and the context) still exist.
    gl_.reset();
    contextKeepAlive_.reset();
}

UISystem* UISystem::Of(Engine& engine) { return engine.GetSystem<UISystem>(); }

bool UISystem::PressStartedOverUI() const { return router_->PressStartedOverUI(); }

void UISystem::RegisterCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UISystem::UnregisterCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UISystem::PreUpdate(Engine& engine) {
    // Laid out first, so the pointer is tested against where elements are now, not where the last
    // Render left them.
    elements_->Build(canvases_, ScreenOf(engine));
    router_->Process(engine.Input(), *elements_);
}

void UISystem::OnSceneLoaded(Engine& /*engine*/) { router_->Reset(); }

void UISystem::OnGraphicsReset(Engine& /*engine*/) {
    gl_.reset();  // the old context's objects are dropped without GL calls
    glChecked_ = false;
}

void UISystem::OnLowMemory(Engine& /*engine*/) {
    // Cached labels hold slots in the atlas, so they are dropped before its pages.
    text_->Clear();
    atlas_->Release();
    fonts_->Release();
    if (gl_) gl_->ReleaseTextures();
}

void UISystem::EnsureGl(Engine& engine) {
    if (glChecked_) return;
    // Set before the attempt, so a failed or unwanted renderer is not tried again each frame;
    // OnGraphicsReset clears it to allow one new try.
    glChecked_ = true;
    if (!settings_.allowGl) return;
    RenderSystem* render = RenderSystem::Of(engine);
    if (!render || !render->DrawsToScreen()) return;
    if (WindowSystem* window = engine.GetSystem<WindowSystem>()) contextKeepAlive_ = window->ContextKeepAlive();
    auto gl = std::make_unique<UIGlRenderer>();
    std::string error;
    if (!gl->Initialise(error)) {
        Log::Error("[UISystem] UI shader failed; the UI is not drawn: " + error);
        return;
    }
    gl_ = std::move(gl);
}

void UISystem::Render(Engine& engine) {
    EnsureGl(engine);
    // Read before batching, which rasterises changed labels: a count going from 40 to 43 gives 3
    // for this frame and 43 in total.
    const std::uint64_t before = text_->RasterisationCount();
    text_->Sweep();
    elements_->Build(canvases_, ScreenOf(engine));
    batcher_->Build(elements_->Elements(), *text_, *atlas_);

    stats_.elements = static_cast<int>(elements_->Elements().size());
    stats_.quads = batcher_->QuadCount();
    stats_.drawCalls = static_cast<int>(batcher_->Batches().size());
    stats_.textures = batcher_->TextureCount();
    stats_.textRasterisations = static_cast<int>(text_->RasterisationCount() - before);
    stats_.totalTextRasterisations = text_->RasterisationCount();
    stats_.atlasPages = atlas_->PageCount();
    stats_.cachedLabels = static_cast<int>(text_->EntryCount());

    if (gl_) gl_->Draw(*batcher_, *atlas_, engine.Screen().width, engine.Screen().height);
}

}  // namespace engine
