/*
 * Carries out the menu's actions by passing them to the engine's services, with the links and
 * texts taken from the scene's AppInfo. Each service is looked up when it is needed and may be
 * absent, in which case that step is skipped. The level label is set once at the start step from
 * the stored preference, so LevelText has to be assigned before then.
 */
#include "screens/MenuManager.h"

#include <string>

#include "game/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AdService.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/Text.h"
#include "screens/AppInfo.h"
#include "screens/PreferenceKeys.h"
#include "screens/ShareText.h"
#include "screens/ToastNotice.h"

namespace {

// Logs the error itself, naming the action, so callers only need to test for null.
AppInfo* RequireAppInfo(const char* action) {
    AppInfo* info = AppInfo::Instance();
    if (!info) engine::Log::Error(std::string("[MenuManager] ") + action + " needs an AppInfo in the scene; nothing done.");
    return info;
}

void OpenLink(engine::Engine& engine, const std::string& url) {
    if (engine::LinkOpener* opener = engine::LinkOpener::Of(engine)) opener->Open(url);
}

}  // namespace

void MenuManager::Start() {
    // With nothing stored the level is 0 and the label reads \"LEVEL 1\"; a stored 12 gives
    // \"LEVEL 13\".
    Level = GetEngine().Prefs().GetInt(Quarrytone::Tumblewick::kLevelNumPreference, 0);
    // Widened first: a preference file may hold the largest integer.
    if (engine::Text* text = LevelText.Get()) text->SetText("LEVEL " + std::to_string(static_cast<long long>(Level) + 1));
}

void MenuManager::Update() {
    // Looked up anew each frame, so a service that becomes available after the start step still
    // gets its request.
    if (engine::AdService* ads = engine::AdService::Of(GetEngine())) ads->Initialize();
}

void MenuManager::StartGame() {
    GetEngine().LoadScene(Quarrytone::Tumblewick::kMainSceneName);
    // The scene change waits for the end of the frame, so this component is still there to ask for
    // the banner.
    if (engine::AdService* ads = engine::AdService::Of(GetEngine())) {
        ads->ShowBanner(engine::AdPosition::Bottom, engine::AdSize::SmartBanner);
    }
}

void MenuManager::MoreGame() {
    if (AppInfo* info = RequireAppInfo("MoreGame")) OpenLink(GetEngine(), info->MORE_GAME);
}

void MenuManager::RateUs() {
    if (AppInfo* info = RequireAppInfo("RateUs")) OpenLink(GetEngine(), info->RATE_US);
}

void MenuManager::Share() {
    AppInfo* info = RequireAppInfo("Share");
    engine::ShareSheet* sheet = engine::ShareSheet::Of(GetEngine());
    // A missing AppInfo has already been logged by RequireAppInfo; a missing share sheet ends the
    // action silently.
    if (!info || !sheet) return;
    if (!IsFilledIn(info->SHARE_TEXT)) {
        engine::Log::Warning("[MenuManager] The share text is still the placeholder \"" + info->SHARE_TEXT +
                             "\"; nothing was shared.");
        return;
    }
    // A phone's share sheet shows itself; only a copy to the clipboard needs a word.
    if (sheet->Share(info->SHARE_TEXT) && sheet->GetRoute() == engine::ShareSheet::Route::Clipboard) {
        // Reached only when the share succeeded by way of the clipboard. The notice is optional,
        // and the copy stands without it.
        if (ToastNotice* notice = shareNotice.Get()) notice->Show(kCopiedNotice);
    }
}

void MenuManager::RemapReferences(const engine::CloneMap& map) {
    LevelText = map.Remap(LevelText);
    shareNotice = map.Remap(shareNotice);
}
