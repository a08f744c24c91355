// Building and clearing levels again and again leaves nothing behind: the live engine objects
// (scene nodes, routines, registered renderers, render caches, physics objects, pooled copies)
// come back to the same counts every time the same level is built, and loading the game scene
// again reuses its sound clips instead of reading and decoding them anew.

#include <map>
#include <vector>

#include "framework/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "tests/game/MainSceneFixture.h"

namespace {

using testsupport::GameRun;

struct LiveCounts {
    std::size_t nodes = 0;
    std::size_t routines = 0;
    std::size_t renderers = 0;
    std::size_t cachedMeshes = 0;
    std::size_t batches = 0;
    std::size_t instancedGroups = 0;
    int physicsObjects = 0;
    int staticGroups = 0;
    int bodies = 0;
    int triggers = 0;
    std::size_t ballCopies = 0;
    std::size_t labelCopies = 0;
    std::size_t markerCopies = 0;
    // Per-frame scratch maps: pruned lazily, so only bounded, not equal.
    std::size_t meshUses = 0;
    std::size_t parentGroups = 0;

    bool operator==(const LiveCounts& o) const {
        return nodes == o.nodes && routines == o.routines && renderers == o.renderers &&
               cachedMeshes == o.cachedMeshes && batches == o.batches && instancedGroups == o.instancedGroups &&
               physicsObjects == o.physicsObjects && staticGroups == o.staticGroups && bodies == o.bodies &&
               triggers == o.triggers && ballCopies == o.ballCopies && labelCopies == o.labelCopies &&
               markerCopies == o.markerCopies;
    }
};

std::ostream& operator<<(std::ostream& out, const LiveCounts& c) {
    return out << "nodes " << c.nodes << ", routines " << c.routines << ", renderers " << c.renderers
               << ", cached meshes " << c.cachedMeshes << ", batches " << c.batches << ", instanced "
               << c.instancedGroups << ", physics objects " << c.physicsObjects << ", static groups "
               << c.staticGroups << ", bodies " << c.bodies << ", triggers " << c.triggers << ", pools "
               << c.ballCopies << "/" << c.labelCopies << "/" << c.markerCopies << ", mesh uses " << c.meshUses
               << ", parent groups " << c.parentGroups;
}

LiveCounts Count(GameRun& run) {
    LiveCounts c;
    engine::Engine& engine = run.Engine();
    c.nodes = engine.GetScene().NodeCount();
    c.routines = engine.GetScene().RunningRoutineCount();
    c.renderers = run.Render().RegisteredCount();
    const engine::RenderSystem::CacheCounts cache = run.Render().GetCacheCounts();
    c.cachedMeshes = cache.meshes;
    c.batches = cache.batches;
    c.instancedGroups = cache.instanced;
    c.meshUses = cache.meshUses;
    c.parentGroups = cache.groups;
    const engine::PhysicsWorld::Counts physics = engine::PhysicsWorld::Of(engine)->GetCounts();
    c.physicsObjects = physics.worldObjects;
    c.staticGroups = physics.staticGroups;
    c.bodies = physics.bodies;
    c.triggers = physics.triggers;
    auto& game = run.Game();
    c.ballCopies = game.spherePool->PoolObjects().size();
    c.labelCopies = game.ballTextPool->PoolObjects().size();
    c.markerCopies = game.levelNotchPool->PoolObjects().size();
    return c;
}

TEST(LevelRebuildCountsTest, ThirtyRebuildsReturnEveryLiveObjectCountToItsFirstValue) {
    testsupport::TempDir dir;
    GameRun run(dir.Path());
    ASSERT_TRUE(run.Open());
    run.Frames(2);
    auto& game = run.Game();
    const int levelCount = static_cast<int>(game.levelInfos.size());
    ASSERT_GE(levelCount, 3);
    // A small, a middle and the last (largest) level of the shipped set, in turn, so that every
    // rebuild replaces a stack of another size and kind.
    const std::vector<int> levels = {0, levelCount / 2, levelCount - 1};

    std::map<int, LiveCounts> first;
    std::size_t scratchBound = 0;
    for (int round = 0; round < 30; ++round) {
        const int level = levels[static_cast<std::size_t>(round) % levels.size()];
        game.Clear();
        game.StartLevel(level, 0, game.numBallsTotal);
        // Destruction of the old stack, physics and render registration of the new one.
        run.Frames(3);
        const LiveCounts now = Count(run);
        ASSERT_GT(now.renderers, 0u);
        ASSERT_GT(now.staticGroups, 0);
        // The first pass over the levels lets the pools grow to the largest need (the HUD
        // markers follow the deepest stack); the second pass gives the values to come back to.
        const int cycle = round / static_cast<int>(levels.size());
        if (cycle == 0) {
            scratchBound = std::max({scratchBound, now.meshUses, now.parentGroups});
            continue;
        }
        if (cycle == 1) {
            first.emplace(level, now);
            continue;
        }
        EXPECT_EQ(now, first.at(level)) << "round " << round << ", level " << level;
        // The scratch maps may keep stale keys, but no more than the largest level left at first.
        EXPECT_LE(now.meshUses, 2 * scratchBound + 64) << "round " << round;
        EXPECT_LE(now.parentGroups, 2 * scratchBound + 64) << "round " << round;
    }

    // With the last stack cleared, only the scene's own objects and the idle pools remain.
    game.Clear();
    run.Frames(3);
    const LiveCounts cleared = Count(run);
    game.StartLevel(levels[0], 0, game.numBallsTotal);
    run.Frames(3);
    game.Clear();
    run.Frames(3);
    EXPECT_EQ(Count(run), cleared);
    EXPECT_EQ(cleared.staticGroups, 0) << cleared;
    EXPECT_EQ(cleared.batches, 0u) << cleared;
}

TEST(LevelRebuildCountsTest, LoadingTheGameAgainReusesItsSoundClips) {
    testsupport::TempDir dir;
    GameRun run(dir.Path());
    auto clipOf = [](const std::string& id) -> std::shared_ptr<engine::AudioClip> {
        for (const auto& info : Quarrytone::SoundManager::Instance()->soundInfos) {
            if (info.id == id) return info.audioClip;
        }
        return nullptr;
    };
    ASSERT_TRUE(run.Open());
    run.Frames(2);
    // Weak, so that a clip made anew at a freed one's address cannot pass for the same clip.
    const std::weak_ptr<engine::AudioClip> music = clipOf("music");
    ASSERT_FALSE(music.expired());
    const std::size_t cached = engine::AudioSystem::Of(run.Engine())->CachedClipCount();
    EXPECT_GT(cached, 0u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(run.Open());
        run.Frames(2);
        ASSERT_FALSE(music.expired());
        EXPECT_EQ(clipOf("music"), music.lock());
        EXPECT_EQ(engine::AudioSystem::Of(run.Engine())->CachedClipCount(), cached);
    }
}

}  // namespace
