// The object pool: growth, hand-out order, where idle copies wait, both return forms, the
// alpha-group mode and the typed forms of GetObject.

#include <gtest/gtest.h>

#include "framework/ObjectPool.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

using engine::LogLevel;
using engine::Node;
using engine::Vec3;
using Quarrytone::ObjectPool;
using Quarrytone::PoolBehaviour;
using Quarrytone::PoolObject;

// Stands for the ball component of a pooled template.
class Ball : public engine::Component {
public:
    // The default of 7 differs from the template's 3, so a copy that reads 3 proves the field
    // values were copied and not just default-constructed.
    int size = 7;
};

// The fixture prepares one inactive template, a root with a Ball and a single child, plus a parent
// node for idle copies. The tests build their own pools from these, so each can choose the size,
// the parent and the behaviour.
class ObjectPoolTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the folder exists before the
    // engine reads its path and is destroyed after the engine.
    testsupport::TempDir dir;
    engine::Engine engine{engine::EngineSettings{.dataFolder = dir.Path().string()}};
    engine::Scene& scene = engine.GetScene();
    Node* ballTemplate = nullptr;
    Node* poolParent = nullptr;

    void SetUp() override {
        ballTemplate = scene.CreateNode("ball");
        ballTemplate->AddComponent<Ball>()->size = 3;
        scene.CreateNode("shine", ballTemplate);
        // The template is switched off only after its component and child are in place. The
        // alpha-group test turns it on again because its copies have to stay active.
        ballTemplate->SetActive(false);
        poolParent = scene.CreateNode("pool-parent");
        poolParent->SetLocalPosition({10.0f, 0.0f, 0.0f});
    }
};

TEST_F(ObjectPoolTest, InitialCopiesAreIdleUnderTheParentAndMarkedWithTheirPool) {
    ObjectPool pool(*ballTemplate, 3, poolParent);
    ASSERT_EQ(pool.PoolObjects().size(), 3u);
    ASSERT_EQ(poolParent->ChildCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        PoolObject* marker = pool.PoolObjects()[i].Get();
        ASSERT_NE(marker, nullptr);
        // The marker's back pointer is what lets the static return find the right pool from a node
        // alone.
        EXPECT_EQ(marker->pool, &pool);
        EXPECT_TRUE(marker->isInPool);
        Node* copy = marker->GetNode();
        EXPECT_NE(copy, ballTemplate);
        EXPECT_EQ(copy->Parent(), poolParent);
        // Children of the parent stand in creation order, so child i is also entry i of the pool's
        // list.
        EXPECT_EQ(poolParent->Child(i), copy);
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(copy->ChildCount(), 1u);  // a copy of the whole tree
        EXPECT_EQ(copy->GetComponent<Ball>()->size, 3);
    }
}

TEST_F(ObjectPoolTest, EmptyPoolMakesACopyOnDemandThenReusesIt) {
    ObjectPool pool(*ballTemplate, 0, poolParent);
    EXPECT_TRUE(pool.PoolObjects().empty());
    // The flag starts with the opposite of the expected answer, here and in the later tests, so a
    // call that forgot to write it would fail.
    bool instantiated = false;
    Node* first = pool.GetObject(instantiated);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(instantiated);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(first->GetComponent<PoolObject>()->isInPool);
    EXPECT_EQ(first->Parent(), poolParent);  // the untyped form does not move it

    // The return is static and takes only the node. The next request must then give back the same
    // node and leave the list at one entry.
    ObjectPool::ReturnObjectToPool(*first);
    Node* second = pool.GetObject(instantiated);
    EXPECT_EQ(second, first);
    EXPECT_FALSE(instantiated);
    EXPECT_EQ(pool.PoolObjects().size(), 1u);
}

TEST_F(ObjectPoolTest, WhenAllAreInUseExactlyOneCopyIsAppended) {
    ObjectPool pool(*ballTemplate, 2, poolParent);
    Node* a = pool.GetObject();
    Node* b = pool.GetObject();
    // The count is taken once both initial copies are in use, so the difference below comes from
    // the third copy alone.
    const std::size_t nodesBefore = scene.NodeCount();
    bool instantiated = false;
    Node* c = pool.GetObject(instantiated);
    EXPECT_TRUE(instantiated);
    ASSERT_EQ(pool.PoolObjects().size(), 3u);
    // Growth appends at the end, so the earlier entries keep their places and the hand-out order
    // stays the creation order.
    EXPECT_EQ(pool.PoolObjects()[0]->GetNode(), a);
    EXPECT_EQ(pool.PoolObjects()[1]->GetNode(), b);
    EXPECT_EQ(pool.PoolObjects()[2]->GetNode(), c);
    EXPECT_EQ(scene.NodeCount(), nodesBefore + 2);  // one copy: its root and its child
    EXPECT_TRUE(c->ActiveSelf());
}

TEST_F(ObjectPoolTest, AfterReturningAllCopiesComeOutInCreationOrderUnderTheParent) {
    ObjectPool pool(*ballTemplate, 3, poolParent);
    Node* holder = scene.CreateNode("holder");
    // The nodes are noted in list order before any is handed out, as the reference for the order
    // checked at the end.
    std::vector<Node*> made;
    for (const auto& ref : pool.PoolObjects()) made.push_back(ref->GetNode());
    // Take them out of order and scatter them.
    pool.GetObject(holder);
    pool.GetObject(holder);
    pool.GetObject(holder);
    // With all three in use, copy 1 is the only idle one after this return, so the next request
    // takes it again. It then stands last under the holder, and the children there are in the
    // order 0, 2, 1.
    ObjectPool::ReturnObjectToPool(*made[1]);
    pool.GetObject(holder);

    // This must collect the copies from wherever they are and also undo the scrambled sibling
    // order, since the loop below expects child i to be copy i again.
    pool.ReturnAllObjectsToPool();
    for (const auto& ref : pool.PoolObjects()) EXPECT_TRUE(ref->isInPool);
    EXPECT_EQ(holder->ChildCount(), 0u);

    for (std::size_t i = 0; i < made.size(); ++i) {
        bool instantiated = true;
        EXPECT_EQ(pool.GetObject(instantiated), made[i]) << "copy " << i;
        EXPECT_FALSE(instantiated);
        EXPECT_EQ(poolParent->Child(i), made[i]);
    }
}

TEST_F(ObjectPoolTest, MovingKeepsLocalValuesNotWorldPlacement) {
    ObjectPool pool(*ballTemplate, 1);  // no parent: idle copies wait at the scene root
    Node* holder = scene.CreateNode("holder");
    // The holder's offset and scale make local and world values differ, so the checks can tell
    // which of the two a move preserves.
    holder->SetLocalPosition({5.0f, 0.0f, 0.0f});
    holder->SetLocalScale({2.0f, 2.0f, 2.0f});

    Node* copy = pool.GetObject(holder);
    EXPECT_EQ(copy->Parent(), holder);
    copy->SetLocalPosition({1.0f, 2.0f, 3.0f});
    // World position is the holder's offset plus its scale times the local value: 5 + 2*1 = 7, 0 +
    // 2*2 = 4 and 0 + 2*3 = 6.
    EXPECT_EQ(copy->WorldPosition(), Vec3(7.0f, 4.0f, 6.0f));

    ObjectPool::ReturnObjectToPool(*copy);
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->LocalPosition(), Vec3(1.0f, 2.0f, 3.0f));
    // Back at the scene root there is no parent transform, so world equals local. Had the move
    // kept the world placement, this would read (7, 4, 6) and the local scale would be 2.
    EXPECT_EQ(copy->WorldPosition(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(copy->LocalScale(), Vec3(1.0f));
}

TEST_F(ObjectPoolTest, StaticReturnFindsTheCopysOwnPool) {
    Node* otherParent = scene.CreateNode("other-parent");
    ObjectPool first(*ballTemplate, 1, poolParent);
    // Both pools copy the same template, so neither the name nor the components tell their copies
    // apart. Only the marker's pool pointer does.
    ObjectPool second(*ballTemplate, 1, otherParent);
    Node* fromSecond = second.GetObject(scene.CreateNode("holder"));

    ObjectPool::ReturnObjectToPool(*fromSecond);
    EXPECT_EQ(fromSecond->Parent(), otherParent);
    EXPECT_TRUE(second.PoolObjects()[0]->isInPool);
    // The first pool's parent still has just its own idle copy, so the return did not land in the
    // wrong pool.
    EXPECT_EQ(poolParent->ChildCount(), 1u);
    EXPECT_EQ(first.PoolObjects().size(), 1u);
}

TEST_F(ObjectPoolTest, ReturningTwiceLeavesOneIdleCopy) {
    ObjectPool pool(*ballTemplate, 2, poolParent);
    Node* copy = pool.GetObject();
    ObjectPool::ReturnObjectToPool(*copy);
    // The second return finds the copy already idle and must not add a list entry or another
    // child.
    ObjectPool::ReturnObjectToPool(*copy);
    EXPECT_EQ(pool.PoolObjects().size(), 2u);
    EXPECT_EQ(poolParent->ChildCount(), 2u);
    EXPECT_TRUE(copy->GetComponent<PoolObject>()->isInPool);
    EXPECT_FALSE(copy->ActiveSelf());
    // Both copies are handed out before a third is made.
    pool.GetObject();
    // Both entries must still be usable: the first request takes one and this one takes the other,
    // so no new copy is needed.
    bool instantiated = true;
    pool.GetObject(instantiated);
    EXPECT_FALSE(instantiated);
}

TEST_F(ObjectPoolTest, StaticReturnOfANodeWithoutMarkerWarnsAndChangesNothing) {
    engine::LogCapture log;
    Node* holder = scene.CreateNode("holder");
    // The stranger has the same name as the template but no PoolObject component, which shows that
    // membership is decided by the marker and not by the name.
    Node* stranger = scene.CreateNode("ball", holder);
    ObjectPool::ReturnObjectToPool(*stranger);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text, "[ObjectPool] ReturnToPool:Node ball does not belong to any pool.");
    EXPECT_EQ(stranger->Parent(), holder);
    EXPECT_TRUE(stranger->ActiveSelf());
}

TEST_F(ObjectPoolTest, AlphaGroupPoolHidesCopiesInsteadOfSwitchingThemOff) {
    // Copies take over the template's active state. In this mode they stay active while idle, and
    // the pool hides them through the alpha group instead.
    ballTemplate->SetActive(true);
    ObjectPool pool(*ballTemplate, 2, poolParent, PoolBehaviour::AlphaGroup);
    EXPECT_EQ(ballTemplate->GetComponent<engine::AlphaGroup>(), nullptr);  // the template is left alone
    for (const auto& ref : pool.PoolObjects()) {
        Node* copy = ref->GetNode();
        // The template has no group, so the pool adds one to each copy and keeps a reference to it
        // in the marker.
        ASSERT_EQ(copy->GetComponents<engine::AlphaGroup>().size(), 1u);
        EXPECT_EQ(ref->alphaGroup.Get(), copy->GetComponent<engine::AlphaGroup>());
        EXPECT_TRUE(copy->ActiveSelf());
        EXPECT_EQ(ref->alphaGroup->alpha, 0.0f);
        EXPECT_FALSE(ref->alphaGroup->interactable);
        EXPECT_FALSE(ref->alphaGroup->blocksPointerRays);
    }
    // Handing out sets alpha to 1 and turns on both flags. The return reverses this without
    // touching the node's active state.
    Node* shown = pool.GetObject();
    auto* group = shown->GetComponent<engine::AlphaGroup>();
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksPointerRays);

    ObjectPool::ReturnObjectToPool(*shown);
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksPointerRays);
}

TEST_F(ObjectPoolTest, AlphaGroupPoolUsesTheTemplatesOwnGroup) {
    ballTemplate->AddComponent<engine::AlphaGroup>()->alpha = 0.5f;
    ObjectPool pool(*ballTemplate, 1, poolParent, PoolBehaviour::AlphaGroup);
    Node* copy = pool.PoolObjects()[0]->GetNode();
    // The group copied from the template is reused. A second one on the same node would make the
    // marker's group and the one found by GetComponent differ.
    ASSERT_EQ(copy->GetComponents<engine::AlphaGroup>().size(), 1u);
    EXPECT_EQ(pool.PoolObjects()[0]->alphaGroup.Get(), copy->GetComponent<engine::AlphaGroup>());
}

TEST_F(ObjectPoolTest, TypedFormsReturnTheComponentOfTheCopysRoot) {
    ObjectPool pool(*ballTemplate, 1, poolParent);
    Node* holder = scene.CreateNode("holder");
    bool instantiated = true;

    // The single initial copy is idle, so this request takes it without creating anything. The
    // three that follow find none idle and grow the list to four.
    Ball* a = pool.GetObject<Ball>(instantiated);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(instantiated);
    EXPECT_EQ(a->GetNode()->Parent(), poolParent);

    Ball* b = pool.GetObject<Ball>(holder, instantiated);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(instantiated);
    EXPECT_EQ(b->GetNode()->Parent(), holder);

    Ball* c = pool.GetObject<Ball>(holder);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetNode()->Parent(), holder);
    Ball* d = pool.GetObject<Ball>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetNode()->Parent(), poolParent);
    EXPECT_EQ(pool.PoolObjects().size(), 4u);
    EXPECT_NE(a, b);
    EXPECT_NE(c, d);

    // A class the copy lacks: none, but a copy was still taken.
    EXPECT_EQ(pool.GetObject<engine::AlphaGroup>(), nullptr);
    EXPECT_EQ(pool.PoolObjects().size(), 5u);
    // The fifth copy counts as in use although the caller received a null pointer, so the result
    // gives no handle for returning it. Ask only for component types that the template carries.
    EXPECT_FALSE(pool.PoolObjects()[4]->isInPool);
}

TEST_F(ObjectPoolTest, DroppedPoolLeavesCopiesThatNoLongerClaimIt) {
    engine::LogCapture log;
    Node* copy = nullptr;
    {
        // The inner scope ends the pool's life while its copy is still handed out. The copy stays
        // in the scene, and its marker's pool pointer is cleared.
        ObjectPool pool(*ballTemplate, 1, poolParent);
        copy = pool.GetObject();
    }
    EXPECT_EQ(copy->GetComponent<PoolObject>()->pool, nullptr);
    ObjectPool::ReturnObjectToPool(*copy);  // must not reach the dropped pool
    EXPECT_EQ(log.Count(LogLevel::Warning, "[ObjectPool] ReturnToPool:Node ball does not belong to any pool."), 1);
}

TEST_F(ObjectPoolTest, ACopyDestroyedAgainstTheRulesIsSkipped) {
    ObjectPool pool(*ballTemplate, 1, poolParent);
    pool.PoolObjects()[0]->GetNode()->Destroy();
    // The frame lets the destruction take effect, so the pool's reference is dead before the next
    // calls use it.
    engine.RunFrame(0.01f);
    pool.ReturnAllObjectsToPool();
    bool instantiated = false;
    Node* copy = pool.GetObject(instantiated);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(instantiated);
    // The dead entry stays in the list and is stepped over, which is why the size is 2 with one
    // living copy.
    EXPECT_EQ(pool.PoolObjects().size(), 2u);
}

}  // namespace
