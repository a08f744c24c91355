#pragma once
// One run of the application in a data folder, headless, with the app's back ends: links,
// shares and vibrations are recorded, never handed to the system. Frames are driven by hand at 60 Hz; buttons
// are clicked either directly or by a tap routed through the UI's hit testing.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/DesktopControls.h"
#include "app/SceneRegistry.h"
#include "game/SceneNames.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/AdService.h"
#include "platform/services/AndroidBridge.h"
#include "platform/services/Haptics.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/SafeArea.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "screens/SettingsPopup.h"
#include "tests/support/RecordingHaptics.h"
#include "tests/support/RoutedPointer.h"

namespace testsupport {

// One run of the application in `folder`, with the app's back ends headless; links and shares
// are recorded, never handed to the system.
class AppRun {
public:
    explicit AppRun(const std::filesystem::path& folder) {
        engine_ = std::make_unique<engine::Engine>(engine::EngineSettings{.randomSeed = 5, .dataFolder = folder.string()});
        engine::PhysicsWorld::Install(*engine_);
        auto* render = engine_->AddSystem(engine::RenderSystem::MakeHeadless());
        std::string error;
        EXPECT_TRUE(render->Initialise(error)) << error;
        engine_->AddSystem(std::make_unique<engine::UISystem>());
        engine_->AddSystem(engine::AudioSystem::CreateSilent());
        ads = engine_->AddSystem(std::make_unique<engine::AdService>());
        links = engine_->AddSystem(std::make_unique<engine::LinkOpener>([](const std::string&) { return true; }));
        engine_->AddSystem(std::make_unique<engine::ShareSheet>([](const std::string&, std::string&) { return true; }));
        engine_->AddSystem(std::make_unique<engine::AndroidBridge>());
        safeArea = engine_->AddSystem(std::make_unique<engine::SafeArea>([this] { return std::optional<engine::ScreenInsets>(cutout); }));
        haptics = engine_->AddSystem(std::make_unique<engine::Haptics>(std::make_unique<RecordingHaptics>(&rumbles)));
        engine_->AddSystem(std::make_unique<app::DesktopControls>());
        app::RegisterScenes(*engine_);
        EXPECT_EQ(app::DefaultSceneName(*engine_), Quarrytone::Tumblewick::kMenuSceneName);
        EXPECT_TRUE(engine_->LoadSceneNow(app::DefaultSceneName(*engine_)));
        Frames(2);
    }
    ~AppRun() { engine_->Shutdown(); }

    engine::Engine& Engine() { return *engine_; }
    // A display cut-out as the platform would report it, in pixels, from the next frame on.
    void SetCutout(const engine::ScreenInsets& insets) {
        cutout = insets;
        safeArea->Refresh();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_->RunFrame(1.0f / 60.0f);
    }
    engine::Node* Find(const char* name) {
        engine::Node* node = engine_->GetScene().FindNode(name);
        EXPECT_NE(node, nullptr) << name;
        return node;
    }
    void Click(const char* name) {
        if (engine::Node* node = Find(name)) node->GetComponent<engine::Button>()->Click();
        Frames(2);
    }
    // The centre of a node's rectangle on the screen, in pixels.
    engine::Vec2 ScreenCentre(const char* name) {
        engine::Node* node = Find(name);
        return node ? ScreenCentreOf(*node) : engine::Vec2(0.0f);
    }
    // A tap as a player makes it, routed through hit testing: press in one frame, release in the
    // next, at the centre of the named node (whatever lies on top there takes it).
    void Tap(const char* name) { Tap(ScreenCentre(name)); }
    void Tap(engine::Vec2 position) { TapAt(*engine_, position, 1.0f / 60.0f); }
    std::string LevelLabel() {
        engine::Node* node = Find("level-text");
        return node ? node->GetComponent<engine::Text>()->GetText() : "";
    }
    Quarrytone::Fernlight::SettingsPopup* Settings() {
        engine::Node* node = Find("settings-popup");
        return node ? node->GetComponent<Quarrytone::Fernlight::SettingsPopup>() : nullptr;
    }

    engine::AdService* ads = nullptr;
    engine::LinkOpener* links = nullptr;
    engine::Haptics* haptics = nullptr;
    engine::SafeArea* safeArea = nullptr;
    engine::ScreenInsets cutout;  // what the platform's safe area reports
    std::vector<RecordingHaptics::Felt> rumbles;  // what the game asked the device for

private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testsupport
