#pragma once
// A headless engine with an overlay canvas, for the tests of the framework's UI components.
// Frames are driven by hand with a fixed frame time.

#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "tests/support/TempDir.h"

namespace testsupport {

class UiFixture : public ::testing::Test {
protected:
    TempDir dir;
    engine::Engine engine{engine::EngineSettings{.randomSeed = 1, .dataFolder = dir.Path().string()}};
    engine::Scene& scene = engine.GetScene();
    engine::Node* canvasNode = nullptr;

    UiFixture() {
        canvasNode = scene.CreateNode("canvas");
        canvasNode->AddComponent<engine::Canvas>();
    }

    // A node with a fixed-size rectangle centred in its parent (the canvas when parent is null).
    engine::UIRect* MakeRect(const std::string& name, engine::Vec2 size = {200.0f, 100.0f},
                             engine::Node* parent = nullptr) {
        engine::Node* node = scene.CreateNode(name, parent ? parent : canvasNode);
        auto* rect = node->AddComponent<engine::UIRect>();
        rect->sizeDelta = size;
        return rect;
    }

    // Runs `count` frames of `seconds` each.
    void Frames(int count, float seconds) {
        for (int i = 0; i < count; ++i) engine.RunFrame(seconds);
    }
};

}  // namespace testsupport
