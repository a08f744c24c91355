#include "framework/Popup.h"

#include "framework/PopupManager.h"
#include "framework/UIAnimation.h"
#include "platform/core/Node.h"

namespace Quarrytone {

namespace {

UIAnimation* ShowAlpha(engine::Node* node, float duration) {
    UIAnimation* a = UIAnimation::Alpha(node, 0.0f, 1.0f, duration);
    a->startOnFirstFrame = true;
    return a;
}

}  // namespace

void Popup::Show(const PopupData& inData, PopupClosed closed) {
    callback = std::move(closed);
    if (isShowing) return;
    isShowing = true;
    GetNode()->SetActive(true);
    HoldPointer(true);
    if (animType == AnimType::Zoom) {
        StartZoom();
    } else {
        StartFade();
    }
    OnShowing(inData);
}

void Popup::StartFade() { ShowAlpha(GetNode(), animDuration)->Play(); }

void Popup::StartZoom() {
    UIAnimation* alpha = ShowAlpha(GetNode(), animDuration);
    alpha->style = UIAnimation::Style::EaseOut;
    alpha->Play();
    engine::UIRect* panel = animContainer.Get();
    for (auto type : {UIAnimation::Type::ScaleX, UIAnimation::Type::ScaleY}) {
        UIAnimation* scale = UIAnimation::CreateAnimation(type, panel ? panel->GetNode() : nullptr, false, 0.0f,
                                                          1.0f, animDuration);
        if (!scale) continue;  // no panel configured: logged by the factory
        scale->style = UIAnimation::Style::Custom;
        scale->animationCurve = animCurve;
        scale->startOnFirstFrame = true;
        scale->Play();
    }
}

void Popup::Hide(bool cancelled, const PopupData& outData) {
    if (!isShowing) return;
    isShowing = false;
    HoldPointer(false);
    if (!callback.Empty()) callback.Invoke(cancelled, outData);

    UIAnimation* fade = UIAnimation::Alpha(GetNode(), 1.0f, 0.0f, animDuration);
    fade->style = UIAnimation::Style::EaseOut;
    fade->startOnFirstFrame = true;
    engine::Ref<Popup> self(this);
    fade->OnAnimationFinished.Add([self](engine::Node* node) {
        // A Show during the fade-out reuses this tween with this handler still on it; the popup
        // it brought back must stay on.
        if (Popup* p = self.Get(); p && !p->isShowing && node) node->SetActive(false);
    });
    fade->Play();
    OnHiding();
}

void Popup::HoldPointer(bool controlsWork) {
    // The popup's own group, made before the first tween asks for one: a group a tween adds lets
    // rays through and leaves with the tween, which would open the screen below mid-animation.
    engine::AlphaGroup* group = CG();
    group->blocksPointerRays = true;
    group->interactable = controlsWork;
}

void Popup::HideWithAction(const std::string& action) { Hide(false, std::vector<PopupValue>{PopupValue{action}}); }

void Popup::OnHiding() {
    if (PopupManager* manager = PopupManager::Instance()) manager->OnPopupHiding(this);
}

}  // namespace Quarrytone
