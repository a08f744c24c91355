// The backdrops: the sky picked at the start step (never the last of several), the sky turned
// by the time since the application started, and the colour wash's cycle and timing.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Node.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "screens/ColorBackground.h"
#include "screens/SkyboxChanger.h"
#include "screens/SkyboxRotator.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using Quarrytone::Fernlight::ColorBackground;
using Quarrytone::Tumblewick::SkyboxChanger;
using Quarrytone::Tumblewick::SkyboxRotator;

class BackdropTest : public testsupport::ScreensFixture {};

std::shared_ptr<engine::Material> Sky(float shade) {
    return engine::Material::MakeSky({shade, shade, 1.0f}, {1.0f, 1.0f, 1.0f});
}

TEST_F(BackdropTest, SkyboxChangerNeverPicksTheLastOfSeveralMaterials) {
    const auto a = Sky(0.1f), b = Sky(0.2f), c = Sky(0.3f);
    std::set<const engine::Material*> picked;
    for (int i = 0; i < 60; ++i) {
        auto* changer = scene.CreateNode("sky")->AddComponent<SkyboxChanger>();
        changer->skyboxes = {a, b, c};
        Frames(1);
        picked.insert(render->Settings().skyMaterial.get());
        changer->GetNode()->Destroy();
    }
    EXPECT_EQ(picked, (std::set<const engine::Material*>{a.get(), b.get()}));
}

TEST_F(BackdropTest, SkyboxChangerWithOneMaterialSetsIt) {
    const auto only = Sky(0.5f);
    scene.CreateNode("sky")->AddComponent<SkyboxChanger>()->skyboxes = {only};
    Frames(1);
    EXPECT_EQ(render->Settings().skyMaterial, only);
}

TEST_F(BackdropTest, SkyRotationIsAbsoluteTimeSinceStartAlsoInALaterScene) {
    render->Settings().skyMaterial = Sky(0.4f);
    Frames(80, 1.0f);  // the application has run 80 s
    engine.RegisterScene("later", [](engine::Scene& s) { s.CreateNode("sky")->AddComponent<SkyboxRotator>(); });
    engine.LoadSceneNow("later");
    Frames(10, 1.0f);
    EXPECT_NEAR(render->Settings().skyMaterial->GetFloat("_Rotation"), 90.0f, 1e-3f);

    scene.FindAll<SkyboxRotator>().at(0)->RotationPerSecond = 2.5f;
    Frames(1, 1.0f);
    EXPECT_NEAR(render->Settings().skyMaterial->GetFloat("_Rotation"), 227.5f, 1e-3f);
}

TEST(ColorBackgroundPick, LeavesOutOnlyTheFirstEqualEntry) {
    const engine::Rgba a{1, 0, 0, 1}, b{0, 0, 1, 1};
    engine::Random random(3);
    int aAgain = 0, bNext = 0;
    for (int i = 0; i < 400; ++i) {
        const engine::Rgba next = ColorBackground::PickOther({a, a, b}, a, random);
        (next == a ? aAgain : bNext) += 1;
        EXPECT_EQ(ColorBackground::PickOther({a, b}, a, random), b);  // two colours alternate
    }
    // A listed twice: after removing one A, A and B are equally likely.
    EXPECT_GT(aAgain, 150);
    EXPECT_GT(bNext, 150);
}

class ColorBackgroundTest : public testsupport::ScreensFixture {
protected:
    const engine::Rgba a{1.0f, 0.0f, 0.0f, 1.0f};
    const engine::Rgba b{0.0f, 0.0f, 1.0f, 1.0f};
    engine::Image* image = nullptr;
    ColorBackground* background = nullptr;

    void Build(float startDelay, float stay, float phase, engine::Curve curve = engine::Curve::Linear(0, 0, 1, 1)) {
        engine::Node* node = scene.CreateNode("wash", canvasNode);
        image = node->AddComponent<engine::Image>();
        background = node->AddComponent<ColorBackground>();
        background->colors = {a, b};
        background->startDelay = startDelay;
        background->stayDuration = stay;
        background->phaseDuration = phase;
        background->animationCurve = curve;
    }
};

TEST_F(ColorBackgroundTest, HoldsThenChangesOnScheduleAndAlternates) {
    Build(2.0f, 3.0f, 1.0f);
    Frames(1, 0.0f);  // start step at second 0
    const engine::Rgba first = image->color;
    ASSERT_TRUE(first == a || first == b);
    const engine::Rgba second = first == a ? b : a;
    EXPECT_TRUE(background->lastColor == second);  // the target is chosen when the change is set up

    const float dt = 0.05f;
    auto runTo = [&](float seconds) {
        while (engine.Time().timeSinceStart + 1e-4 < seconds) engine.RunFrame(dt);
    };
    runTo(4.9f);
    EXPECT_EQ(image->color, first);  // held for startDelay + stayDuration = 5 s
    runTo(5.5f);
    EXPECT_NEAR(image->color.r, 0.5f, 0.06f);  // half-way through the first change (5 s .. 6 s)
    runTo(6.05f);
    EXPECT_EQ(image->color, second);
    runTo(8.95f);
    EXPECT_EQ(image->color, second);  // held stayDuration = 3 s
    runTo(10.05f);
    EXPECT_EQ(image->color, first);   // second change 9 s .. 10 s, back to the first colour
}

TEST_F(ColorBackgroundTest, AnOvershootingCurveEndsExactlyOnTheTarget) {
    Build(0.0f, 0.5f, 1.0f, engine::Curve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.6f, 1.4f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}));
    Frames(1, 0.0f);
    const engine::Rgba target = background->lastColor;
    for (int i = 0; i < 30; ++i) {
        engine.RunFrame(0.05f);
        for (float channel : {image->color.r, image->color.g, image->color.b}) {
            EXPECT_GE(channel, 0.0f);
            EXPECT_LE(channel, 1.0f);
        }
    }
    EXPECT_EQ(image->color, target);  // 1.5 s: the first change has ended
}

}  // namespace
