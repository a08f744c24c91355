#include "screens/ConfettiBurst.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "screens/UiWidgets.h"

namespace Quarrytone::Tumblewick {

namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;
constexpr float kDrag = 0.8f;  // of the velocity per second: paper slows as it flies

float Between(engine::Random& rng, float low, float high) { return low + (high - low) * rng.Value(); }

}  // namespace

ConfettiBurst* ConfettiBurst::Build(const UiWidgets& ui, engine::Node* canvas) {
    engine::UIRect* layer = ui.Fill("confetti", canvas);
    auto* burst = layer->GetNode()->AddComponent<ConfettiBurst>();
    burst->pieces_.resize(kPieces);
    for (int i = 0; i < kPieces; ++i) {
        // Strips and squares, a little rounded.
        const engine::Vec2 size = i % 3 == 0 ? engine::Vec2(22.0f, 22.0f) : engine::Vec2(16.0f, 34.0f);
        engine::Image* piece = ui.Panel("confetti-piece-" + std::to_string(i), layer->GetNode(), {.size = size},
                                        ui.Colours().accent, 4.0f, Touch::PassesThrough);
        piece->GetNode()->SetActive(false);
        burst->pieces_[static_cast<std::size_t>(i)].image = piece;
    }
    return burst;
}

void ConfettiBurst::RemapReferences(const engine::CloneMap& map) {
    for (Piece& piece : pieces_) piece.image = map.Remap(piece.image);
}

void ConfettiBurst::Burst() {
    auto* layer = GetNode()->GetComponent<engine::UIRect>();
    const engine::Vec2 half = 0.5f * (layer ? layer->Size() : engine::Vec2(1080.0f, 1920.0f));
    engine::Random& rng = GetEngine().Rng();
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        Piece& p = pieces_[i];
        engine::Image* image = p.image.Get();
        if (!image) continue;
        // Even pieces from the bottom-left popper, odd ones from the bottom-right, thrown up and in.
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float angle = Between(rng, 48.0f, 86.0f) * kDegrees;
        // Up to the upper half of the screen: v^2 / (2 g) of 1.3 to 3 half-heights, less what
        // the drag takes and what the slant leaves for rising.
        const float speed = std::sqrt(2.0f * kGravity * half.y * Between(rng, 1.3f, 3.0f));
        p.position = {side * (half.x - 30.0f), -half.y + 30.0f};
        p.velocity = {-side * speed * std::cos(angle), speed * std::sin(angle)};
        p.angle = Between(rng, 0.0f, 360.0f);
        p.spin = Between(rng, -540.0f, 540.0f);
        p.flutter = Between(rng, 0.0f, 6.28f);
        p.flutterRate = Between(rng, 7.0f, 14.0f);
        p.age = 0.0f;
        p.life = Between(rng, 1.3f, kMaxLifeSeconds);
        if (!colours.empty()) image->color = colours[(i * 5 + i / 2) % colours.size()];  // both poppers throw every colour
        image->color.a = 1.0f;
        image->GetNode()->SetActive(true);
        Place(p);
    }
    flying_ = true;
}

void ConfettiBurst::Update() {
    if (!flying_) return;
    const float dt = Time().frameDeltaTime;  // real time: it falls on over a popup that holds the game
    const float slow = std::exp(-kDrag * dt);
    bool any = false;
    for (Piece& p : pieces_) {
        engine::Image* image = p.image.Get();
        if (!image || !image->GetNode()->ActiveSelf()) continue;
        p.age += dt;
        if (p.age >= p.life) {
            image->GetNode()->SetActive(false);
            continue;
        }
        any = true;
        p.velocity.y -= kGravity * dt;
        p.velocity *= slow;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
        p.flutter += p.flutterRate * dt;
        image->color.a = std::clamp((p.life - p.age) / kFadeSeconds, 0.0f, 1.0f);
        Place(p);
    }
    flying_ = any;
}

void ConfettiBurst::Place(Piece& p) const {
    engine::Node* node = p.image->GetNode();
    if (auto* rect = node->GetComponent<engine::UIRect>()) rect->anchoredPosition = p.position;
    node->SetLocalEulerAngles({0.0f, 0.0f, p.angle});
    // Tumbling paper: its width swings through edge-on and back.
    node->SetLocalScale({std::cos(p.flutter), 1.0f, 1.0f});
}

}  // namespace Quarrytone::Tumblewick
