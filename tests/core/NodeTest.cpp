// Template copying (values, switches, internal references) and parenting in both modes.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Node;
using engine::Ref;
using engine::Vec3;

// A component pointing into its own template (a child) and outside it (a shared node).
class Linker : public engine::Component {
public:
    Linker() = default;
    // A copy carries the configuration, not the run-time count of creation steps.
    Linker(const Linker& other)
        : Component(other), value(other.value), inside(other.inside), insideRef(other.insideRef),
          outside(other.outside) {}
    int value = 0;
    Node* inside = nullptr;
    Ref<Node> insideRef;
    Node* outside = nullptr;
    int awakes = 0;
    void Awake() override { ++awakes; }
    void RemapReferences(const engine::CloneMap& map) override {
        inside = map.Remap(inside);
        insideRef = map.Remap(insideRef);
        outside = map.Remap(outside);
    }
};

class NonCopyable : public engine::Component {
public:
    NonCopyable() = default;
    NonCopyable(const NonCopyable&) = delete;
};

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class NodeTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    engine::Engine engine{engine::EngineSettings{.dataFolder = dir.Path().string()}};
    engine::Scene& scene = engine.GetScene();
};

TEST_F(NodeTest, InstantiateCopiesTheTreeAndPointsInternalReferencesIntoTheCopy) {
    Node* shared = scene.CreateNode("shared");
    Node* original = scene.CreateNode("template");
    Node* part = scene.CreateNode("part", original);
    original->SetLocalPosition({1.0f, 2.0f, 3.0f});
    original->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    original->SetLocalScale({2.0f, 2.0f, 2.0f});
    part->SetActive(false);
    auto* link = original->AddComponent<Linker>();
    link->value = 42;
    link->inside = part;
    link->insideRef = part;
    link->outside = shared;

    Node* holder = scene.CreateNode("holder");
    Node* copy = scene.Instantiate(*original, holder);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->Name(), "template");
    EXPECT_EQ(copy->Parent(), holder);
    EXPECT_EQ(copy->LocalPosition(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(copy->LocalEulerAngles(), Vec3(0.0f, 90.0f, 0.0f));
    EXPECT_EQ(copy->LocalScale(), Vec3(2.0f));
    ASSERT_EQ(copy->ChildCount(), 1u);
    Node* copiedPart = copy->Child(0);
    EXPECT_NE(copiedPart, part);
    EXPECT_FALSE(copiedPart->ActiveSelf());

    auto* copiedLink = copy->GetComponent<Linker>();
    ASSERT_NE(copiedLink, nullptr);
    ASSERT_NE(copiedLink, link);
    EXPECT_EQ(copiedLink->value, 42);
    EXPECT_EQ(copiedLink->inside, copiedPart);
    EXPECT_EQ(copiedLink->insideRef.Get(), copiedPart);
    EXPECT_EQ(copiedLink->outside, shared);
    EXPECT_EQ(copiedLink->awakes, 1);  // its creation step ran before Instantiate returned
    EXPECT_EQ(link->inside, part);     // the original is untouched

    // A copy has its own life: destroying it leaves the template.
    Ref<Linker> copyRef(copiedLink);
    copy->Destroy();
    engine.RunFrame(0.0f);
    EXPECT_FALSE(copyRef);
    EXPECT_TRUE(link->IsAlive());
}

TEST_F(NodeTest, AnInactiveTemplateGivesAnInactiveCopyThatWakesWhenSwitchedOn) {
    Node* original = scene.CreateNode("template");
    original->SetActive(false);
    original->AddComponent<Linker>();
    Node* copy = scene.Instantiate(*original);
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetComponent<Linker>()->awakes, 0);
    copy->SetActive(true);
    EXPECT_EQ(copy->GetComponent<Linker>()->awakes, 1);
    EXPECT_EQ(original->GetComponent<Linker>()->awakes, 0);
}

TEST_F(NodeTest, AComponentThatCannotBeCopiedIsLeftOutWithAnError) {
    engine::LogCapture log;
    Node* original = scene.CreateNode("template");
    original->AddComponent<NonCopyable>();
    original->AddComponent<Linker>();
    Node* copy = scene.Instantiate(*original);
    EXPECT_EQ(copy->GetComponent<NonCopyable>(), nullptr);
    EXPECT_NE(copy->GetComponent<Linker>(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "template"), 1);
}

TEST_F(NodeTest, ParentingKeepsEitherWorldPlacementOrLocalValues) {
    Node* from = scene.CreateNode("from");
    from->SetLocalPosition({1.0f, 0.0f, 0.0f});
    Node* to = scene.CreateNode("to");
    to->SetLocalPosition({0.0f, 10.0f, 0.0f});
    to->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    to->SetLocalScale({2.0f, 2.0f, 2.0f});

    Node* keepWorld = scene.CreateNode("keep-world", from);
    Node* keepLocal = scene.CreateNode("keep-local", from);
    for (Node* n : {keepWorld, keepLocal}) n->SetLocalPosition({0.0f, 1.0f, 0.0f});
    const Vec3 worldBefore = keepWorld->WorldPosition();
    ExpectNear(worldBefore, {1.0f, 1.0f, 0.0f});

    keepWorld->SetParent(to, true);
    ExpectNear(keepWorld->WorldPosition(), worldBefore);
    ExpectNear(keepWorld->LossyScale(), Vec3(1.0f));
    // Undo the parent: (1, 1, 0) - (0, 10, 0) = (1, -9, 0), turned -90 degrees about z and halved.
    // With z pointing away from the viewer, +90 about z takes x to y, so -90 takes x to -y.
    ExpectNear(keepWorld->LocalPosition(), {-4.5f, -0.5f, 0.0f});

    keepLocal->SetParent(to, false);
    EXPECT_EQ(keepLocal->LocalPosition(), Vec3(0.0f, 1.0f, 0.0f));
    // (0, 1, 0) doubled is (0, 2, 0); +90 about z takes y to -x; then (0, 10, 0) is added.
    ExpectNear(keepLocal->WorldPosition(), {-2.0f, 10.0f, 0.0f});
    EXPECT_EQ(to->ChildCount(), 2u);
    EXPECT_EQ(from->ChildCount(), 0u);

    // Back to the root keeping local values.
    keepLocal->SetParent(nullptr, false);
    EXPECT_EQ(keepLocal->Parent(), nullptr);
    EXPECT_EQ(keepLocal->WorldPosition(), Vec3(0.0f, 1.0f, 0.0f));
}

TEST_F(NodeTest, ParentingFollowsTheSwitchOfTheNewParentAndRefusesCycles) {
    Node* off = scene.CreateNode("off");
    off->SetActive(false);
    Node* n = scene.CreateNode("n");
    Node* child = scene.CreateNode("child", n);
    auto* link = n->AddComponent<Linker>();
    n->SetParent(off, false);
    EXPECT_TRUE(n->ActiveSelf());
    EXPECT_FALSE(n->ActiveInHierarchy());
    EXPECT_FALSE(link->IsActiveAndEnabled());

    child->SetParent(nullptr);
    n->SetParent(child);  // fine: child is no longer below n
    EXPECT_EQ(n->Parent(), child);
    child->SetParent(n);  // would make a cycle: ignored
    EXPECT_EQ(child->Parent(), nullptr);
    n->SetParent(n);
    EXPECT_EQ(n->Parent(), child);
}

}  // namespace
