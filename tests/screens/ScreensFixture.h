#pragma once
// A headless engine for the screens' tests: null renderer, silent audio, the platform services
// with recording back ends (links and shared texts are kept, nothing leaves the process), an
// overlay canvas and a temporary data folder. Frames are driven by hand.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/AdService.h"
#include "platform/services/AndroidBridge.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/Canvas.h"
#include "tests/support/TempDir.h"

namespace testsupport {

class ScreensFixture : public ::testing::Test {
protected:
    TempDir dir;
    engine::Engine engine{engine::EngineSettings{.randomSeed = 7, .dataFolder = dir.Path().string()}};
    engine::Scene& scene = engine.GetScene();
    engine::RenderSystem* render = nullptr;
    engine::AdService* ads = nullptr;
    engine::LinkOpener* links = nullptr;
    engine::ShareSheet* sheet = nullptr;
    engine::AndroidBridge* bridge = nullptr;
    std::vector<std::string> clipboard;  // texts the share sheet wrote
    bool clipboardFails = false;
    engine::Node* canvasNode = nullptr;

    // `shareRoute`: where the share sheet says its texts go (they land in `clipboard` either way).
    explicit ScreensFixture(engine::ShareSheet::Route shareRoute = engine::ShareSheet::Route::Clipboard) {
        render = engine.AddSystem(engine::RenderSystem::MakeHeadless());
        engine.AddSystem(engine::AudioSystem::CreateSilent());
        ads = engine.AddSystem(std::make_unique<engine::AdService>());
        links = engine.AddSystem(std::make_unique<engine::LinkOpener>([](const std::string&) { return true; }));
        sheet = engine.AddSystem(std::make_unique<engine::ShareSheet>([this](const std::string& text, std::string& error) {
            if (clipboardFails) {
                error = "no clipboard";
                return false;
            }
            clipboard.push_back(text);
            return true;
        }, shareRoute));
        bridge = engine.AddSystem(std::make_unique<engine::AndroidBridge>());
        canvasNode = scene.CreateNode("canvas");
        canvasNode->AddComponent<engine::Canvas>();
    }

    void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) engine.RunFrame(seconds);
    }
};

}  // namespace testsupport
