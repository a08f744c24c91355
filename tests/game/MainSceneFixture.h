#pragma once
// The "Main" scene headless with the app's back ends: real Bullet physics, the null renderer, the
// UI system, silent audio and the desktop services, in a temporary data folder. Frames are driven
// by hand at 60 Hz; the pointer is scripted like a player's drag around the screen centre, and
// taps go through the UI's hit testing.

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/MainScene.h"
#include "app/SceneRegistry.h"
#include "autoplay/AutoPlayer.h"
#include "framework/PopupManager.h"
#include "game/GameManager.h"
#include "game/SceneNames.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/DesktopServices.h"
#include "platform/ui/UISystem.h"
#include "screens/LevelCompletePopup.h"
#include "tests/support/RoutedPointer.h"
#include "tests/support/TempDir.h"

namespace testsupport {

inline constexpr float kFrame = 1.0f / 60.0f;

// One run of the game in `folder` (a data folder that may outlive the run, to restart in it).
class GameRun {
public:
    explicit GameRun(const std::filesystem::path& folder, std::uint32_t seed = 7, engine::PhysicsSettings physics = {}) {
        engine::EngineSettings settings;
        settings.dataFolder = folder.string();
        settings.randomSeed = seed;
        engine_ = std::make_unique<engine::Engine>(settings);
        engine::PhysicsWorld::Install(*engine_, physics);
        render_ = engine_->AddSystem(engine::RenderSystem::MakeHeadless());
        std::string error;
        EXPECT_TRUE(render_->Initialise(error)) << error;
        engine_->AddSystem(std::make_unique<engine::UISystem>());
        engine_->AddSystem(engine::AudioSystem::CreateSilent());
        engine::AddDesktopServices(*engine_);
        app::RegisterScenes(*engine_);
    }
    ~GameRun() { Shutdown(); }

    bool Open() { return engine_->LoadSceneNow(Quarrytone::Tumblewick::kMainSceneName); }
    // Ends the run as the application ends: the scene is torn down (the save manager writes).
    void Shutdown() {
        if (engine_) engine_->Shutdown();
        engine_.reset();
    }

    engine::Engine& Engine() { return *engine_; }
    engine::RenderSystem& Render() { return *render_; }
    Quarrytone::Tumblewick::GameManager& Game() { return *Quarrytone::Tumblewick::GameManager::Instance(); }
    Quarrytone::Tumblewick::LevelCompletePopup& Popup() {
        return *static_cast<Quarrytone::Tumblewick::LevelCompletePopup*>(
            Quarrytone::PopupManager::Instance()->GetPopupById(Quarrytone::Tumblewick::kLevelCompletePopupId));
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_->RunFrame(kFrame);
    }
    engine::Node* Find(const char* name) {
        engine::Node* node = engine_->GetScene().FindNode(name);
        EXPECT_NE(node, nullptr) << name;
        return node;
    }
    // A player's tap on the centre of the named node: whatever lies on top there takes it.
    void Tap(const char* name) {
        if (engine::Node* node = Find(name)) TapAt(*engine_, ScreenCentreOf(*node), kFrame);
    }
    // Runs frames until `done` holds or `maxSeconds` of game time have passed; true when it held.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
        for (float t = 0.0f; t < maxSeconds; t += kFrame) {
            if (done()) return true;
            engine_->RunFrame(kFrame);
        }
        return done();
    }
    // One frame of a drag around the screen centre at `degreesPerSecond`: 7 seconds
    // counter-clockwise, then 3 seconds clockwise, as a player shakes balls loose.
    void SpinFrame(float degreesPerSecond = 110.0f) {
        const engine::ScreenSize& s = engine_->Screen();
        spinClock_ = std::fmod(spinClock_ + kFrame, 10.0f);
        spinAngle_ += (spinClock_ < 7.0f ? 1.0f : -1.0f) * degreesPerSecond * kFrame;
        const engine::Vec2 p = autoplay::AutoPlayer::PointerOnCircle(s.width, s.height, 0.3f * static_cast<float>(s.width), spinAngle_);
        if (engine_->Input().pointerHeld) {
            engine_->Input().MovePointer(p);
        } else {
            engine_->Input().PressPointer(p);
        }
        engine_->RunFrame(kFrame);
    }
    // Spins until `done` holds or `maxSeconds` of game time have passed, then lets go.
    bool SpinUntil(const std::function<bool()>& done, float maxSeconds) {
        bool held = false;
        for (float t = 0.0f; t < maxSeconds && !(held = done()); t += kFrame) SpinFrame();
        engine_->Input().ReleasePointer();
        return held || done();
    }

private:
    std::unique_ptr<engine::Engine> engine_;
    engine::RenderSystem* render_ = nullptr;
    float spinAngle_ = 0.0f;
    float spinClock_ = 0.0f;
};

}  // namespace testsupport
