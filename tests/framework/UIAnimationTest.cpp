// The UI tween: easing, the end of a run, delays, loops, reuse of a node's tween per kind, the
// alpha group it adds, the factories of every kind, text swaps and missing targets.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/UIAnimation.h"
#include "platform/core/AlphaGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/framework/UiFixture.h"

namespace {

using engine::LogLevel;
using engine::Node;
using engine::Rgba;
using engine::UIRect;
using Quarrytone::UIAnimation;
using Style = UIAnimation::Style;
using Type = UIAnimation::Type;
using LoopType = UIAnimation::LoopType;

// Each test gets its own fixture, so tweens, nodes and engine time do not carry over from one test
// to the next. Time moves on through engine.RunFrame and Frames alone, which is why the expected
// values can be worked out from the frame steps.
class UIAnimationTest : public testsupport::UiFixture {};

// One row for GetLerpT. The expected value is the eased progress, which a custom curve may take
// above 1.
struct EaseCase {
    Style style;
    float time;
    float duration;
    float expected;
};

// GetLerpT works from the style, duration and curve fields and the time passed in, so this tween
// is never played.
TEST_F(UIAnimationTest, EasedProgressFollowsTheStyleAndIsCappedAtTheDuration) {
    auto* a = MakeRect("eased")->GetNode()->AddComponent<UIAnimation>();
    // Half time: EaseIn 0.5^3 = 0.125, EaseOut 1 - 0.5^3 = 0.875; the custom line doubles t.
    const EaseCase cases[] = {
        {Style::Linear, 1.0f, 2.0f, 0.5f},  {Style::EaseIn, 1.0f, 2.0f, 0.125f}, {Style::EaseOut, 1.0f, 2.0f, 0.875f},
        {Style::Custom, 1.0f, 2.0f, 1.0f},  {Style::Linear, 5.0f, 2.0f, 1.0f},   {Style::EaseIn, 0.0f, 0.0f, 1.0f},
        {Style::Custom, 3.0f, 2.0f, 2.0f},  {static_cast<Style>(9), 0.5f, 2.0f, 0.25f},
    };
    // Linear from (0, 0) to (1, 2). At 1 s of 2 s, t is 0.5 and the curve gives 1.0. At 3 s, t is
    // capped at 1 and the curve gives 2.0: the cap is on the time, not on what the curve returns.
    a->animationCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    for (const EaseCase& c : cases) {
        a->style = c.style;
        a->duration = c.duration;
        // Two rows cover edge cases: a duration of 0 counts as fully done (1.0) instead of
        // dividing 0 by 0, and a style value outside the listed ones runs linearly, 0.5 / 2 =
        // 0.25.
        EXPECT_FLOAT_EQ(a->GetLerpT(c.time), c.expected) << "style " << static_cast<int>(c.style) << " at " << c.time;
    }
}

// Even with nothing to wait for, Play does not finish the run itself. The tween counts as playing
// until the next frame's step, which writes the end value and calls the handlers.
TEST_F(UIAnimationTest, ZeroDurationWritesTheEndValueInTheFirstFrameAndEnds) {
    UIRect* rect = MakeRect("box");
    UIAnimation* a = UIAnimation::PositionX(rect, 10.0f, 50.0f, 0.0f);
    int finished = 0;
    a->OnAnimationFinished.Add([&](Node*) { ++finished; });
    a->Play();
    EXPECT_TRUE(a->IsPlaying());
    engine.RunFrame(0.016f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 50.0f);
    EXPECT_EQ(finished, 1);
    // GetAnimation still finds a removed tween until its frame is over, so a null here means the
    // component is really gone once RunFrame returns.
    EXPECT_EQ(UIAnimation::GetAnimation(rect->GetNode(), Type::PositionX), nullptr) << "removed at frame end";
}

TEST_F(UIAnimationTest, ARunThatOvershootsEndsExactlyOnTheEndValueAndReportsTheNodeOnce) {
    UIRect* rect = MakeRect("box");
    // A y other than zero would show a tween that wrote the whole position instead of x alone.
    rect->anchoredPosition = {0.0f, 7.0f};
    UIAnimation* a = UIAnimation::PositionX(rect, 0.0f, 100.0f, 1.0f);
    std::vector<Node*> reported;
    a->OnAnimationFinished.Add([&](Node* n) { reported.push_back(n); });
    a->Play();
    engine.RunFrame(0.4f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 40.0f);
    engine.RunFrame(0.4f);
    EXPECT_TRUE(reported.empty());
    // Without the cap on elapsed time this frame would put x at 120.
    engine.RunFrame(0.4f);  // 1.2 s into a 1 s run
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 100.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 7.0f) << "y is kept";
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], rect->GetNode());
    // These frames run after the tween has removed itself. A run that ended twice would add a
    // second entry to the list.
    Frames(3, 0.4f);
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(UIAnimationTest, StartOnFirstFrameShowsTheStartValueThroughoutTheDelay) {
    UIRect* rect = MakeRect("box");
    // Neither the tween's start nor its end, so the 20 read straight after Play can only come from
    // startOnFirstFrame.
    rect->anchoredPosition.x = -5.0f;
    UIAnimation* a = UIAnimation::PositionX(rect, 20.0f, 40.0f, 1.0f);
    a->startOnFirstFrame = true;
    a->startDelay = 2.0f;
    a->Play();
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 20.0f) << "written in the call to Play";
    // IsPlaying is false while a tween waits for its delay, so it cannot tell a waiting tween from
    // a stopped one.
    EXPECT_FALSE(a->IsPlaying());
    Frames(7, 0.25f);  // 1.75 s
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 20.0f);
    EXPECT_FALSE(a->IsPlaying());
    Frames(2, 0.25f);  // the delay ends in the first of these frames; the second moves by 0.25 s
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 25.0f);  // 20 + (40 - 20) * 0.25
}

// Stop acts on a run in progress, while the pending start is left alone. Code that stops a tween
// during its delay must expect it to run anyway.
TEST_F(UIAnimationTest, StopDuringTheDelayDoesNotCancelTheDelayedStart) {
    UIRect* rect = MakeRect("box");
    UIAnimation* a = UIAnimation::PositionX(rect, 0.0f, 10.0f, 1.0f);
    a->startDelay = 0.5f;
    a->Play();
    a->Stop();
    // The 0.5 s delay ends in the fifth frame of 0.1 s, and the sixth is the first to move x.
    Frames(6, 0.1f);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_GT(rect->anchoredPosition.x, 0.0f);
}

// The short factory form sets useCurrentFrom, so every Play takes the property's present value as
// the new start. The target and the full duration stay the same, so the second run covers 50 units
// in 1 s where the first would have covered 100.
TEST_F(UIAnimationTest, PlayOnARunningTweenRestartsFromTheCurrentValue) {
    UIRect* rect = MakeRect("box");
    UIAnimation* a = UIAnimation::PositionX(rect, 100.0f, 1.0f);  // short form: from the current x (0)
    a->Play();
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 50.0f);
    a->Play();
    EXPECT_FLOAT_EQ(a->elapsedTime, 0.0f);
    // The value read by Play is stored in fromValue itself, replacing the earlier start.
    EXPECT_FLOAT_EQ(a->fromValue, 50.0f);
    engine.RunFrame(0.5f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 75.0f);  // 50 + (100 - 50) * 0.5
}

// Built by hand instead of through a factory, so type, values and loop are set field by field
// before Play. One cycle is 0.5 s of waiting and 1 s of motion, six frames of 0.25 s.
TEST_F(UIAnimationTest, ReverseLoopsBackAndForthWaitingTheDelayAndNeverFinishes) {
    UIRect* rect = MakeRect("box");
    auto* a = rect->GetNode()->AddComponent<UIAnimation>();
    a->type = Type::PositionX;
    a->loopType = LoopType::Reverse;
    a->fromValue = 0.0f;
    a->toValue = 1.0f;
    a->duration = 1.0f;
    a->startDelay = 0.5f;
    int finished = 0;
    a->OnAnimationFinished.Add([&](Node*) { ++finished; });
    a->Play();
    std::vector<float> ends;
    for (int run = 0; run < 3; ++run) {
        // The frame in which the delay runs out starts the run but does not move it, so the whole
        // second of motion lies in the four frames that follow.
        Frames(2, 0.25f);  // the delay
        EXPECT_TRUE(a->IsPlaying()) << "run " << run;
        Frames(4, 0.25f);
        EXPECT_FALSE(a->IsPlaying()) << "waiting again after run " << run;
        ends.push_back(rect->anchoredPosition.x);
    }
    EXPECT_NEAR(ends[0], 1.0f, 1e-5f);
    EXPECT_NEAR(ends[1], 0.0f, 1e-5f);
    EXPECT_NEAR(ends[2], 1.0f, 1e-5f);
    // A looping tween does not call its finish handlers between runs, and it does not remove
    // itself, so the pointer is still good to read here.
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(a->isDestroyed);
}

TEST_F(UIAnimationTest, RepeatWithCurrentFromStartsEachRunWhereTheLastEnded) {
    UIRect* rect = MakeRect("box");
    UIAnimation* a = UIAnimation::Width(rect, 300.0f, 1.0f);
    rect->sizeDelta.x = 100.0f;
    a->loopType = LoopType::Repeat;
    a->Play();
    Frames(4, 0.25f);
    EXPECT_NEAR(rect->sizeDelta.x, 300.0f, 1e-3f);
    // With no delay the next run begins in the very frame that ended the last one, so IsPlaying
    // shows no gap.
    EXPECT_TRUE(a->IsPlaying()) << "a new run started at once";
    Frames(2, 0.25f);
    // The second run reads its start anew. Had it kept the first start of 100, the width half way
    // through would be 200.
    EXPECT_NEAR(rect->sizeDelta.x, 300.0f, 1e-3f) << "from 300 to 300";
    EXPECT_FALSE(a->isDestroyed);
}

// A factory call for a kind the node already has returns the same component, with everything the
// last user set on it. The new caller must reset fields such as startDelay, and handlers added
// earlier are called for the new run too.
TEST_F(UIAnimationTest, FactoriesReuseTheLiveTweenOfAKindAndKeepItsHandlers) {
    Node* node = scene.CreateNode("fader", canvasNode);
    UIAnimation* first = UIAnimation::Alpha(node, 0.0f, 1.0f, 1.0f);
    std::vector<std::string> calls;
    first->OnAnimationFinished.Add([&](Node*) { calls.push_back("first caller"); });
    first->startDelay = 0.25f;
    first->Play();
    engine.RunFrame(0.5f);
    UIAnimation* second = UIAnimation::Alpha(node, 1.0f, 0.0f, 0.5f);
    EXPECT_EQ(second, first);
    EXPECT_FLOAT_EQ(second->startDelay, 0.25f) << "fields of the last user stay";
    EXPECT_NE(UIAnimation::PositionY(node->AddComponent<UIRect>(), 1.0f, 1.0f), first) << "another kind: its own tween";
    // Left at 0.25, the delay and the 0.5 s run would need 0.75 s, longer than the 0.6 s of frames
    // below, and neither handler would have been called.
    second->startDelay = 0.0f;
    second->OnAnimationFinished.Add([&](Node*) { calls.push_back("second caller"); });
    second->Play();
    Frames(6, 0.1f);
    // Handlers are called in the order they were added. The first caller is told once, at the end
    // of the second run, because its own run was replaced before it finished.
    EXPECT_EQ(calls, (std::vector<std::string>{"first caller", "second caller"}));
}

// While its handlers run, the finished tween is already on its way out at the end of the frame. If
// the factory handed it back, the chained run would vanish with it.
TEST_F(UIAnimationTest, AHandlerAskingForTheSameKindGetsAFreshTween) {
    UIRect* rect = MakeRect("box");
    UIAnimation* first = UIAnimation::PositionX(rect, 0.0f, 10.0f, 0.5f);
    UIAnimation* chained = nullptr;
    first->OnAnimationFinished.Add([&](Node*) {
        chained = UIAnimation::PositionX(rect, 10.0f, 20.0f, 0.5f);
        chained->Play();
    });
    first->Play();
    Frames(2, 0.25f);
    ASSERT_NE(chained, nullptr);
    EXPECT_NE(chained, first);
    // The first tween ended after 0.5 s, and these two frames cover the 0.5 s of the chained one.
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 20.0f);
}

// alphaGroupAdded records who owns the group: one the tween had to add goes when the tween goes,
// one that was already there is left on the node.
TEST_F(UIAnimationTest, AnAlphaTweenAddsARayTransparentGroupAndRemovesItWithItself) {
    Node* node = scene.CreateNode("label", canvasNode);
    UIAnimation* a = UIAnimation::Alpha(node, 1.0f, 0.0f, 0.2f);
    a->Play();
    auto* group = node->GetComponent<engine::AlphaGroup>();
    ASSERT_NE(group, nullptr);
    // An ordinary added group blocks pointer rays by default. The tween turns that off on its own
    // group, so fading a label does not make it catch input.
    EXPECT_FALSE(group->blocksPointerRays);
    EXPECT_TRUE(a->alphaGroupAdded);
    Frames(3, 0.1f);
    EXPECT_EQ(node->GetComponent<engine::AlphaGroup>(), nullptr);

    // A group of the node's own stays.
    auto* own = node->AddComponent<engine::AlphaGroup>();
    UIAnimation::Alpha(node, 0.0f, 0.5f, 0.1f)->Play();
    Frames(2, 0.1f);
    EXPECT_EQ(node->GetComponent<engine::AlphaGroup>(), own);
    EXPECT_FLOAT_EQ(own->alpha, 0.5f);
    // On a group it did not add, the tween changes alpha and leaves the ray setting alone.
    EXPECT_TRUE(own->blocksPointerRays);
}

// Every kind through both factory forms: the long form runs from the given value, the short one
// from the property's value; the other components of the property stay as they are.
struct FactoryCase {
    const char* name;
    // Checked against the tween's own type, and used to look the tween up after its end.
    Type type;
    std::function<UIAnimation*(UIRect*)> shortForm;
    std::function<UIAnimation*(UIRect*)> longForm;
    std::function<float(UIRect*)> read;   // the animated property
    std::function<float(UIRect*)> other;  // a component that must not move
    // Sets the start value. For scale and rotation it also gives the other axes distinct values
    // other than zero, so an unwanted change to them would show.
    std::function<void(UIRect*, float)> write;
};

TEST_F(UIAnimationTest, EveryFactoryKindInBothFormsAnimatesItsPropertyOnly) {
    // Scale and rotation belong to the node, not to the UIRect, so the table's readers reach them
    // through these helpers.
    auto scale = [](UIRect* r) { return r->GetNode()->LocalScale(); };
    auto euler = [](UIRect* r) { return r->GetNode()->LocalEulerAngles(); };
    const std::vector<FactoryCase> cases = {
        {"PositionX", Type::PositionX, [](UIRect* r) { return UIAnimation::PositionX(r, 8.0f, 1.0f); },
         [](UIRect* r) { return UIAnimation::PositionX(r, 4.0f, 8.0f, 1.0f); },
         [](UIRect* r) { return r->anchoredPosition.x; }, [](UIRect* r) { return r->anchoredPosition.y; },
         [](UIRect* r, float v) { r->anchoredPosition.x = v; }},
        {"PositionY", Type::PositionY, [](UIRect* r) { return UIAnimation::PositionY(r, 8.0f, 1.0f); },
         [](UIRect* r) { return UIAnimation::PositionY(r, 4.0f, 8.0f, 1.0f); },
         [](UIRect* r) { return r->anchoredPosition.y; }, [](UIRect* r) { return r->anchoredPosition.x; },
         [](UIRect* r, float v) { r->anchoredPosition.y = v; }},
        {"ScaleX", Type::ScaleX, [](UIRect* r) { return UIAnimation::ScaleX(r, 8.0f, 1.0f); },
         [](UIRect* r) { return UIAnimation::ScaleX(r, 4.0f, 8.0f, 1.0f); }, [=](UIRect* r) { return scale(r).x; },
         [=](UIRect* r) { return scale(r).y + scale(r).z; },
         [](UIRect* r, float v) { r->GetNode()->SetLocalScale({v, 3.0f, 5.0f}); }},
        {"ScaleY", Type::ScaleY, [](UIRect* r) { return UIAnimation::ScaleY(r, 8.0f, 1.0f); },
         [](UIRect* r) { return UIAnimation::ScaleY(r, 4.0f, 8.0f, 1.0f); }, [=](UIRect* r) { return scale(r).y; },
         [=](UIRect* r) { return scale(r).x + scale(r).z; },
         [](UIRect* r, float v) { r->GetNode()->SetLocalScale({3.0f, v, 5.0f}); }},
        {"RotationZ", Type::RotationZ, [](UIRect* r) { return UIAnimation::RotationZ(r, 8.0f, 1.0f); },
         [](UIRect* r) { return UIAnimation::RotationZ(r, 4.0f, 8.0f, 1.0f); }, [=](UIRect* r) { return euler(r).z; },
         [=](UIRect* r) { return euler(r).x + euler(r).y; },
         [](UIRect* r, float v) { r->GetNode()->SetLocalEulerAngles({30.0f, 40.0f, v}); }},
        {"Width", Type::Width, [](UIRect* r) { return UIAnimation::Width(r, 8.0f, 1.0f); },
         [](UIRect* r) { return UIAnimation::Width(r, 4.0f, 8.0f, 1.0f); }, [](UIRect* r) { return r->sizeDelta.x; },
         [](UIRect* r) { return r->sizeDelta.y; }, [](UIRect* r, float v) { r->sizeDelta.x = v; }},
        {"Height", Type::Height, [](UIRect* r) { return UIAnimation::Height(r, 8.0f, 1.0f); },
         [](UIRect* r) { return UIAnimation::Height(r, 4.0f, 8.0f, 1.0f); }, [](UIRect* r) { return r->sizeDelta.y; },
         [](UIRect* r) { return r->sizeDelta.x; }, [](UIRect* r, float v) { r->sizeDelta.y = v; }},
        {"Alpha", Type::Alpha, [](UIRect* r) { return UIAnimation::Alpha(r->GetNode(), 8.0f, 1.0f); },
         [](UIRect* r) { return UIAnimation::Alpha(r->GetNode(), 4.0f, 8.0f, 1.0f); },
         [](UIRect* r) { return r->GetNode()->GetComponent<engine::AlphaGroup>()->alpha; },
         [](UIRect*) { return 0.0f; },
         [](UIRect* r, float v) { r->GetNode()->GetComponent<engine::AlphaGroup>()->alpha = v; }},
    };
    for (const FactoryCase& c : cases) {
        for (bool longForm : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (longForm ? " long form" : " short form"));
            // A new node for each form, so no tween or value is left over from the form before.
            UIRect* rect = MakeRect(std::string("target-") + c.name);
            // The Alpha row reads and writes this group without a null check. As it belongs to the
            // node and not to the tween, it is still there for the read after the tween has ended.
            rect->GetNode()->AddComponent<engine::AlphaGroup>();
            c.write(rect, 2.0f);
            // Taken after the write, which itself sets the other axes of scale and rotation.
            const float other = c.other(rect);
            UIAnimation* a = longForm ? c.longForm(rect) : c.shortForm(rect);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->type, c.type);
            EXPECT_EQ(a->GetNode(), rect->GetNode());
            EXPECT_EQ(a->useCurrentFrom, !longForm);
            EXPECT_TRUE(a->destroyOnFinish);
            // Callers get the chance to set delay, style and handlers before they call Play.
            EXPECT_FALSE(a->IsPlaying()) << "factories hand the tween back unplayed";
            a->Play();
            engine.RunFrame(0.5f);
            // Half way from 4 (long form) or from the current 2 (short form) to 8.
            EXPECT_NEAR(c.read(rect), longForm ? 6.0f : 5.0f, 1e-4f);
            EXPECT_NEAR(c.other(rect), other, 1e-4f);
            engine.RunFrame(0.5f);
            // The Alpha row also ends on 8, so the tween writes alpha as it is, without limiting
            // it to the range 0 to 1.
            EXPECT_NEAR(c.read(rect), 8.0f, 1e-4f);
            EXPECT_EQ(UIAnimation::GetAnimation(rect->GetNode(), c.type), nullptr) << "removed when it ends";
        }
    }
}

TEST_F(UIAnimationTest, ColourFactoriesInterpolateEveryChannelAndClampAtTheEndColour) {
    Node* node = scene.CreateNode("swatch", canvasNode);
    auto* image = node->AddComponent<engine::Image>();
    image->color = {0.0f, 0.0f, 0.0f, 1.0f};
    UIAnimation* shortForm = UIAnimation::Color(image, Rgba{1.0f, 0.5f, 0.0f, 0.0f}, 1.0f);
    EXPECT_TRUE(shortForm->useCurrentFrom);
    shortForm->Play();
    engine.RunFrame(0.5f);
    // Alpha is a channel like the others: half way from 1 to 0 it is 0.5.
    EXPECT_EQ(image->color, (Rgba{0.5f, 0.25f, 0.0f, 0.5f}));
    engine.RunFrame(0.5f);

    // A curve that reaches 1.2 stops a colour at its end colour but carries a position past its end.
    const engine::Curve overshoot({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.2f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    // The short-form tween ended in the frame before, so this one starts without its settings.
    // Style and curve must be set before Play, which reports a custom style that has no curve.
    UIAnimation* longForm = UIAnimation::Color(image, Rgba{0.0f, 0.0f, 0.0f, 1.0f}, Rgba{1.0f, 1.0f, 1.0f, 1.0f}, 1.0f);
    longForm->style = Style::Custom;
    longForm->animationCurve = overshoot;
    longForm->Play();
    UIRect* rect = MakeRect("box");
    UIAnimation* move = UIAnimation::PositionX(rect, 0.0f, 10.0f, 1.0f);
    move->style = Style::Custom;
    move->animationCurve = overshoot;
    move->Play();
    engine.RunFrame(0.5f);
    EXPECT_EQ(image->color, (Rgba{1.0f, 1.0f, 1.0f, 1.0f}));
    // At t 0.5 the curve gives 1.2, so x is 0 + 10 * 1.2 = 12, while each colour channel stops at
    // 1.
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 12.0f);
}

// SwapText starts by itself, with no call to Play, and its duration covers both fades: 0.5 s out,
// then 0.5 s in. The text changes at the point where the label is fully transparent.
TEST_F(UIAnimationTest, SwapTextFadesOutChangesTheTextAndFadesBackIn) {
    Node* node = scene.CreateNode("title", canvasNode);
    auto* label = node->AddComponent<engine::Text>();
    label->SetText("OLD");
    label->color = {0.2f, 0.4f, 0.6f, 1.0f};
    UIAnimation::SwapText(label, "NEW", 1.0f);
    engine.RunFrame(0.25f);
    EXPECT_EQ(label->GetText(), "OLD");
    EXPECT_LT(label->color.a, 1.0f);
    engine.RunFrame(0.25f);  // end of the fade-out
    EXPECT_EQ(label->GetText(), "NEW");
    EXPECT_FLOAT_EQ(label->color.a, 0.0f);
    Frames(3, 0.25f);
    // The fade returns to the alpha the label had before the swap, and red, green and blue are as
    // they were.
    EXPECT_EQ(label->color, (Rgba{0.2f, 0.4f, 0.6f, 1.0f}));
}

TEST_F(UIAnimationTest, MissingTargetsLogTheTypeTheNodeAndWhatIsMissingAndDoNothing) {
    engine::LogCapture log;
    Node* bare = scene.CreateNode("bare-node", canvasNode);
    struct Miss {
        Type type;
        const char* missing;
    };
    for (const Miss& m : {Miss{Type::PositionX, "UI rectangle"}, Miss{Type::Height, "UI rectangle"},
                          Miss{Type::Color, "drawable"}}) {
        // The count and the last line checked below must come from this round alone.
        log.Clear();
        auto* a = bare->AddComponent<UIAnimation>();
        a->type = m.type;
        a->duration = 0.1f;
        int finished = 0;
        a->OnAnimationFinished.Add([&](Node*) { ++finished; });
        a->Play();
        Frames(3, 0.1f);
        EXPECT_FALSE(a->IsPlaying());
        // A tween without its target ends silently for its handlers: code that waits for
        // OnAnimationFinished is not called.
        EXPECT_EQ(finished, 0);
        // One error for the whole round, not one per frame. It is an ASSERT because the next line
        // takes the last log entry, which must exist.
        ASSERT_EQ(log.Count(LogLevel::Error, "[UIAnimation]"), 1) << UIAnimation::TypeName(m.type);
        const std::string& line = log.Lines().back().text;
        EXPECT_NE(line.find(UIAnimation::TypeName(m.type)), std::string::npos) << line;
        EXPECT_NE(line.find("bare-node"), std::string::npos) << line;
        EXPECT_NE(line.find(m.missing), std::string::npos) << line;
    }
    // A factory given no target at all reports it instead of crashing.
    log.Clear();
    // The factory returns null here, so a caller that may have no target must check the result
    // before it calls Play on it.
    EXPECT_EQ(UIAnimation::PositionX(nullptr, 1.0f, 1.0f), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "[UIAnimation]"), 1);
}

// Unlike a missing target, a missing curve does not stop the run: Play logs the error, the
// progress falls back to linear, and the finish handlers are still called.
TEST_F(UIAnimationTest, ACustomStyleWithoutACurveIsReportedAndRunsLinearlyToItsEnd) {
    engine::LogCapture log;
    UIRect* rect = MakeRect("box");
    UIAnimation* a = UIAnimation::PositionX(rect, 0.0f, 10.0f, 1.0f);
    a->style = Style::Custom;
    bool finished = false;
    a->OnAnimationFinished.Add([&](Node*) { finished = true; });
    a->Play();
    EXPECT_EQ(log.Count(LogLevel::Error, "[UIAnimation]"), 1);
    EXPECT_TRUE(log.Contains("without an animation curve"));
    engine.RunFrame(0.5f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 5.0f);
    engine.RunFrame(0.5f);
    EXPECT_TRUE(finished);
}

TEST_F(UIAnimationTest, GroupsByIdPlayAndStopTogetherAndRemovedTweensStayFindable) {
    UIRect* rect = MakeRect("box");
    Node* node = rect->GetNode();
    // Adds components directly, because the factories would hand back an existing tween of the
    // same kind and do not take an id.
    auto make = [&](Type type, const std::string& id) {
        auto* a = node->AddComponent<UIAnimation>();
        a->type = type;
        a->id = id;
        a->duration = 1.0f;
        a->toValue = 1.0f;
        return a;
    };
    UIAnimation* x = make(Type::PositionX, "intro");
    UIAnimation* y = make(Type::PositionY, "intro");
    UIAnimation* w = make(Type::Width, "outro");
    // The tweens come back in the order in which they were added to the node.
    EXPECT_EQ(UIAnimation::GetAnimationsById(node, "intro"), (std::vector<UIAnimation*>{x, y}));
    UIAnimation::PlayAllById(node, "intro");
    EXPECT_TRUE(x->IsPlaying() && y->IsPlaying());
    EXPECT_FALSE(w->IsPlaying());
    UIAnimation::StopAllById(node, "intro");
    EXPECT_FALSE(x->IsPlaying() || y->IsPlaying());

    // Removal takes effect at the end of a frame. No frame runs after this call, so w still points
    // to a component that exists.
    UIAnimation::DestroyAllAnimations(node);
    EXPECT_EQ(UIAnimation::GetAnimation(node, Type::Width), w) << "removed ones are still found this frame";
    // GetAnimation is a plain lookup that may return a tween about to go, while GetUIAnimation,
    // asked for the same kind, skips it. Code that wants to play the result needs the second.
    EXPECT_NE(UIAnimation::GetUIAnimation(node, Type::Width), w) << "but never reused";
}

TEST_F(UIAnimationTest, PlayOnStartStartsASceneTweenByItself) {
    UIRect* rect = MakeRect("box");
    auto* a = rect->GetNode()->AddComponent<UIAnimation>();
    a->type = Type::Height;
    a->playOnStart = true;
    a->fromValue = 0.0f;
    a->toValue = 40.0f;
    a->duration = 1.0f;
    // The fields set after AddComponent still count, since the start step comes with the first
    // frame. That same frame already moves the tween: 40 * 0.5 = 20.
    engine.RunFrame(0.5f);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 20.0f);
}

// A running tween is motion for the engine's frame pacing, a delayed one only once it runs, and
// none is left once it has ended.
TEST_F(UIAnimationTest, ARunningTweenIsMotionUntilItEnds) {
    UIRect* rect = MakeRect("moving");
    UIAnimation* a = UIAnimation::PositionX(rect, 0.0f, 100.0f, 0.1f);
    a->startDelay = 0.05f;
    a->Play();
    engine.RunFrame(0.02f);
    EXPECT_FALSE(engine.MovedLastFrame()) << "still waiting for its start";
    // The delay of 0.05 s ends in the third frame overall, at 0.06 s, and the fourth is the first
    // that moves the rectangle.
    for (int i = 0; i < 3; ++i) engine.RunFrame(0.02f);
    EXPECT_TRUE(engine.MovedLastFrame());
    // 0.2 s of frames, more than the 0.08 s the run has left.
    for (int i = 0; i < 10; ++i) engine.RunFrame(0.02f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 100.0f);
    // MovedLastFrame speaks for the latest frame, so one more is run with the tween long gone.
    engine.RunFrame(0.02f);
    EXPECT_FALSE(engine.MovedLastFrame());
}

}  // namespace
