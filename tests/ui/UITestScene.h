/*
 * Builds an engine with a UI system and one canvas, keeping GL out of it, so a test can put nodes
 * under the canvas and step frames by hand. The Add methods create nodes in the engine's scene and
 * return plain pointers to them or their components; tests then run a frame and read the UI
 * system's statistics or element list. Gestures write to the same engine's input between frames,
 * so a press, each move and the release get a frame of their own.
 */
#pragma once
// A headless engine with the UI system and a canvas, for UI tests.

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "tests/support/TempDir.h"

namespace uitest {

class UITestScene {
public:
    explicit UITestScene(int width = 540, int height = 960, engine::UISettings settings = {})
        : engine_(MakeSettings(width, height, temp_)) {
        // Set on top of the caller's settings, so a test that passes its own font paths still
        // stays headless.
        settings.allowGl = false;
        ui_ = engine_.AddSystem(std::make_unique<engine::UISystem>(std::move(settings)));
        canvasNode_ = engine_.GetScene().CreateNode("canvas");
        canvas_ = canvasNode_->AddComponent<engine::Canvas>();
    }

    engine::Engine& Engine() { return engine_; }
    engine::UISystem& UI() { return *ui_; }
    engine::Node* CanvasNode() { return canvasNode_; }
    engine::Canvas* Canvas() { return canvas_; }

    // A node with a rectangle of `size` centred at `position` from its parent's centre.
    engine::Node* AddRect(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                          engine::Node* parent = nullptr) {
        engine::Node* node = engine_.GetScene().CreateNode(name, parent ? parent : canvasNode_);
        node->AddComponent<engine::UIRect>()->SetAnchored({0.5f, 0.5f}, position, size);
        return node;
    }
    engine::Node* AddImage(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                           engine::Node* parent = nullptr) {
        engine::Node* node = AddRect(name, position, size, parent);
        node->AddComponent<engine::Image>();
        return node;
    }
    engine::Text* AddLabel(const std::string& name, const std::string& text, engine::Vec2 position,
                           engine::Node* parent = nullptr) {
        engine::Node* node = AddRect(name, position, {400.0f, 100.0f}, parent);
        auto* label = node->AddComponent<engine::Text>();
        label->SetText(text);
        return label;
    }

    void Frame() { engine_.RunFrame(1.0f / 60.0f); }
    // A press at `down`, a frame held at each of `moves`, then a release at the last place.
    void Tap(engine::Vec2 down) { Gesture(down, {}); }
    // An empty list, as Tap passes, gives two frames: one for the press and one for the release.
    // Two moves give four.
    void Gesture(engine::Vec2 down, std::initializer_list<engine::Vec2> moves) {
        engine::InputState& in = engine_.Input();
        in.PressPointer(down);
        Frame();
        for (engine::Vec2 p : moves) {
            in.MovePointer(p);
            Frame();
        }
        in.ReleasePointer();
        Frame();
    }

private:
    static engine::EngineSettings MakeSettings(int width, int height, const testsupport::TempDir& temp) {
        engine::EngineSettings s;
        s.screen = {width, height};
        s.dataFolder = temp.Path().string();
        s.randomSeed = 1;
        return s;
    }

    // Must stay declared before engine_: members are built in this order, and MakeSettings reads
    // the folder's path to construct the engine. Destruction runs in reverse, so the folder
    // outlives the engine.
    testsupport::TempDir temp_;
    engine::Engine engine_;
    engine::UISystem* ui_ = nullptr;
    engine::Node* canvasNode_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
};

}  // namespace uitest
