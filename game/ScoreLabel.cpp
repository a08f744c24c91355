#include "game/ScoreLabel.h"

#include <string>

#include <glm/geometric.hpp>

#include "framework/ObjectPool.h"
#include "framework/UIAnimation.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace Quarrytone::Tumblewick {

namespace {

// The node's tween of that kind that is still live (not removed or being removed), or nullptr.
UIAnimation* LiveTween(engine::Node& node, UIAnimation::Type type) {
    for (const auto& c : node.Components()) {
        auto* tween = dynamic_cast<UIAnimation*>(c.get());
        if (tween && tween->type == type && !tween->isDestroyed && !tween->IsDestroying()) return tween;
    }
    return nullptr;
}

}  // namespace

void ScoreLabel::ShowFirstBall(int score, engine::Vec2 point) {
    value = score;
    balls = 1;
    if (auto* rect = GetNode()->GetComponent<engine::UIRect>()) rect->anchoredPosition = point;
    Show(point);
}

void ScoreLabel::TakeBall(int score, engine::Vec2 point) {
    value += score;
    balls += 1;
    // The pending fade goes (its delayed start with it) and a new one begins below.
    if (UIAnimation* fade = LiveTween(*GetNode(), UIAnimation::Type::Alpha)) fade->DestroyAnimation();
    if (auto* rect = GetNode()->GetComponent<engine::UIRect>()) {
        UIAnimation* follow = UIAnimation::PositionX(rect, point.x, kFollowSeconds);
        follow->style = UIAnimation::Style::EaseOut;
        follow->Play();
    }
    Show(point);
}

void ScoreLabel::Show(engine::Vec2 point) {
    lastBallPoint = point;
    engine::Node* node = GetNode();
    if (auto* text = node->GetComponent<engine::Text>()) text->SetText("+" + std::to_string(value));
    auto* rect = node->GetComponent<engine::UIRect>();
    if (!rect) return;
    UIAnimation::PositionY(rect, point.y + kRiseUnits, kRiseSeconds)->Play();
    UIAnimation* fade = UIAnimation::Alpha(node, 1.0f, 0.0f, kFadeSeconds);
    fade->startDelay = kOpaqueSeconds;
    // Opaque from the first frame: a pooled label comes back at the alpha its last fade left.
    fade->startOnFirstFrame = true;
    fade->OnAnimationFinished.Set([](engine::Node* done) {
        if (done) ObjectPool::ReturnObjectToPool(*done);
    });
    fade->Play();
    for (UIAnimation* pop : {UIAnimation::ScaleX(rect, kPopScale, 1.0f, kPopSeconds),
                             UIAnimation::ScaleY(rect, kPopScale, 1.0f, kPopSeconds)}) {
        pop->style = UIAnimation::Style::EaseOut;
        pop->startOnFirstFrame = true;
        pop->Play();
    }
}

bool ScoreLabel::IsOpen() const {
    const UIAnimation* fade = LiveTween(*GetNode(), UIAnimation::Type::Alpha);
    return fade && !fade->IsPlaying();
}

bool ScoreLabel::Takes(engine::Vec2 point) const {
    return IsOpen() && glm::distance(point, lastBallPoint) <= kMergeDistance;
}

}  // namespace Quarrytone::Tumblewick
