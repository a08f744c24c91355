// The component call-out order, start on first active frame, fixed steps, deferred destruction,
// liveness of handles, routines and scene loads that keep surviving nodes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Node;
using engine::Ref;

using Events = std::vector<std::string>;

// Writes "<tag>:<hook>" into a shared list for every call-out it gets.
class Recorder : public engine::Component {
public:
    // Outside a scene build the creation step runs inside AddComponent, so the list comes first.
    Recorder(Events* list, std::string name) : events(list), tag(std::move(name)) {}
    Events* events = nullptr;
    std::string tag;
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void FixedUpdate() override { Note("fixed"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* hook) { events->push_back(tag + ":" + hook); }
};

class CountingUpdate : public engine::Component {
public:
    int updates = 0;
    int fixedSteps = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedSteps; }
};

class LifecycleTest : public ::testing::Test {
protected:
    Events events;  // before the engine: its shutdown still records call-outs
    testsupport::TempDir dir;
    engine::Engine engine{engine::EngineSettings{.fixedDeltaTime = 1.0f / 64.0f, .dataFolder = dir.Path().string()}};
    engine::Scene& scene = engine.GetScene();

    Recorder* AddRecorder(Node* node, std::string tag) {
        return node->AddComponent<Recorder>(&events, std::move(tag));
    }
};

TEST_F(LifecycleTest, CreationThenStartThenFirstFrameStep) {
    engine.RegisterScene("s", [&](engine::Scene& s) {
        AddRecorder(s.CreateNode("a"), "a");
        AddRecorder(s.CreateNode("b"), "b");
        // Nothing runs while the scene is being built.
        EXPECT_TRUE(events.empty());
    });
    ASSERT_TRUE(engine.LoadSceneNow("s"));
    EXPECT_EQ(events, (Events{"a:awake", "a:enable", "b:awake", "b:enable"}));

    events.clear();
    engine.RunFrame(1.0f / 64.0f);  // exactly one fixed step
    EXPECT_EQ(events, (Events{"a:start", "b:start", "a:fixed", "b:fixed", "a:update", "b:update"}));
}

TEST_F(LifecycleTest, StartWaitsUntilTheNodeIsActive) {
    Node* node = scene.CreateNode("sleeper");
    node->SetActive(false);
    AddRecorder(node, "s");
    engine.RunFrame(0.01f);
    engine.RunFrame(0.01f);
    EXPECT_TRUE(events.empty());

    node->SetActive(true);
    EXPECT_EQ(events, (Events{"s:awake", "s:enable"}));
    events.clear();
    engine.RunFrame(0.0f);  // no fixed step in a zero-length frame
    EXPECT_EQ(events, (Events{"s:start", "s:update"}));

    // Switching off and on again does not repeat the creation or start steps.
    events.clear();
    node->SetActive(false);
    engine.RunFrame(0.0f);
    node->SetActive(true);
    engine.RunFrame(0.0f);
    EXPECT_EQ(events, (Events{"s:disable", "s:enable", "s:update"}));
}

TEST_F(LifecycleTest, AComponentSwitchedOffBeforeItsStartStartsWhenBackOn) {
    Node* node = scene.CreateNode("n");
    AddRecorder(node, "n");
    node->SetActive(false);
    engine.RunFrame(0.0f);
    events.clear();
    node->SetActive(true);
    engine.RunFrame(0.0f);
    EXPECT_EQ(events, (Events{"n:enable", "n:start", "n:update"}));
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulatorAndDropTheBacklog) {
    auto* c = scene.CreateNode("c")->AddComponent<CountingUpdate>();
    // Step 1/64 s (exact in binary). 2.5 steps, then 0.5 steps: 2, then 1.
    engine.RunFrame(2.5f / 64.0f);
    EXPECT_EQ(c->fixedSteps, 2);
    engine.RunFrame(0.5f / 64.0f);
    EXPECT_EQ(c->fixedSteps, 3);
    // A stall of 100 steps runs the bound (8 by default) and forgets the rest.
    engine.RunFrame(100.0f / 64.0f);
    EXPECT_EQ(c->fixedSteps, 11);
    engine.RunFrame(0.0f);
    EXPECT_EQ(c->fixedSteps, 11);
    EXPECT_EQ(c->updates, 4);
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameChildrenFirst) {
    Node* parent = scene.CreateNode("parent");
    Node* child = scene.CreateNode("child", parent);
    AddRecorder(parent, "p");
    AddRecorder(child, "c");
    engine.RunFrame(0.0f);
    events.clear();

    Ref<Node> parentRef(parent);
    Ref<Node> childRef(child);
    parent->Destroy();
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    EXPECT_TRUE(parent->IsDestroying());
    EXPECT_EQ(scene.FindNode("parent"), parent);

    engine.RunFrame(0.0f);
    // Destruction waits for the end of the frame (its per-frame steps still run), then children
    // go before parents.
    EXPECT_EQ(events, (Events{"p:update", "c:update", "c:disable", "c:destroy", "p:disable", "p:destroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(scene.FindNode("parent"), nullptr);
    EXPECT_EQ(scene.RootNodes().size(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsNode) {
    Node* node = scene.CreateNode("n");
    auto* r = AddRecorder(node, "r");
    auto* counter = node->AddComponent<CountingUpdate>();
    engine.RunFrame(0.0f);
    Ref<Recorder> ref(r);
    r->Destroy();
    EXPECT_EQ(node->GetComponent<Recorder>(), nullptr);  // no longer found while it goes
    engine.RunFrame(0.0f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(node->Components().size(), 1u);
    EXPECT_EQ(counter->updates, 2);
}

TEST_F(LifecycleTest, SceneLoadKeepsMarkedNodesAndRunsTheNewBuilder) {
    Node* kept = nullptr;
    Node* child = nullptr;
    Node* dropped = nullptr;
    engine.RegisterScene("first", [&](engine::Scene& s) {
        kept = s.CreateNode("kept");
        child = s.CreateNode("kept-child", kept);
        AddRecorder(child, "k");
        child->SetKeepAcrossLoads(true);  // marks its root-level ancestor
        dropped = s.CreateNode("dropped");
        AddRecorder(dropped, "d");
    });
    engine.RegisterScene("second", [&](engine::Scene& s) { AddRecorder(s.CreateNode("new"), "n"); });
    ASSERT_TRUE(engine.LoadSceneNow("first"));
    engine.RunFrame(0.0f);
    events.clear();

    Ref<Node> keptRef(kept), childRef(child), droppedRef(dropped);
    engine.LoadScene("second");
    EXPECT_EQ(engine.CurrentSceneName(), "first");  // waits for the end of the frame
    engine.RunFrame(0.0f);
    EXPECT_EQ(engine.CurrentSceneName(), "second");
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(childRef);
    EXPECT_FALSE(droppedRef);
    // The kept component is neither created nor started again.
    EXPECT_EQ(events, (Events{"k:update", "d:update", "d:disable", "d:destroy", "n:awake", "n:enable"}));
    events.clear();
    engine.RunFrame(0.0f);
    EXPECT_EQ(events, (Events{"n:start", "k:update", "n:update"}));
}

TEST_F(LifecycleTest, LoadingAnUnknownSceneFailsAndKeepsTheCurrentOne) {
    engine::LogCapture log;
    Node* n = scene.CreateNode("n");
    EXPECT_FALSE(engine.LoadSceneNow("nowhere"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "nowhere"), 1);
    EXPECT_TRUE(n->IsAlive());
}

engine::Routine Ticker(int* ticks, bool endOfFrame) {
    for (;;) {
        ++*ticks;
        if (endOfFrame) {
            co_await engine::WaitEndOfFrame{};
        } else {
            co_await engine::WaitNextFrame{};
        }
    }
}

engine::Routine Timer(int* fired) {
    co_await engine::WaitSeconds{0.25f};
    ++*fired;
}

TEST_F(LifecycleTest, RoutinesRunByFrameAndTimeAndEndWithTheirOwner) {
    Node* node = scene.CreateNode("owner");
    auto* owner = node->AddComponent<CountingUpdate>();
    int nextFrame = 0, endOfFrame = 0, fired = 0;
    owner->StartRoutine(Ticker(&nextFrame, false));
    owner->StartRoutine(Ticker(&endOfFrame, true));
    owner->StartRoutine(Timer(&fired));
    EXPECT_EQ(nextFrame, 1);  // each runs at once up to its first wait
    EXPECT_EQ(endOfFrame, 1);

    engine.RunFrame(0.1f);
    engine.RunFrame(0.1f);
    EXPECT_EQ(fired, 0);
    engine.RunFrame(0.1f);  // 0.3 s have passed
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(nextFrame, 4);
    EXPECT_EQ(endOfFrame, 4);
    EXPECT_EQ(scene.RunningRoutineCount(), 2u);

    node->SetActive(false);  // a routine ends when its owner's node is switched off
    engine.RunFrame(0.1f);
    node->SetActive(true);
    engine.RunFrame(0.1f);
    EXPECT_EQ(nextFrame, 4);
    EXPECT_EQ(endOfFrame, 4);
    EXPECT_EQ(scene.RunningRoutineCount(), 0u);
}

// Game time against real time: what each clock sees while the scale is 0, and when a new scale
// applies.
class ClockReader : public engine::Component {
public:
    float gameSeconds = 0.0f;  // summed deltaTime of the per-frame steps
    float realSeconds = 0.0f;  // summed frameDeltaTime
    int fixedSteps = 0;
    void Update() override {
        gameSeconds += Time().deltaTime;
        realSeconds += Time().frameDeltaTime;
    }
    void FixedUpdate() override { ++fixedSteps; }
};

TEST_F(LifecycleTest, AStoppedGameClockHoldsPhysicsAndDeltaTimeWhileRealTimeAndRoutinesGoOn) {
    auto* clock = scene.CreateNode("clock")->AddComponent<ClockReader>();
    int fired = 0;
    engine.RunFrame(1.0f / 64.0f);
    ASSERT_EQ(clock->fixedSteps, 1);

    engine.SetTimeScale(0.0f);
    EXPECT_FALSE(engine.Time().GameTimeStopped()) << "the frame in progress keeps its clock";
    clock->StartRoutine(Timer(&fired));  // waits 0.3 s of real time
    const double gameBefore = engine.Time().gameTimeSinceStart;
    for (int i = 0; i < 40; ++i) engine.RunFrame(1.0f / 64.0f);
    EXPECT_TRUE(engine.Time().GameTimeStopped());
    EXPECT_EQ(clock->fixedSteps, 1) << "no physics step on a stopped clock";
    EXPECT_FLOAT_EQ(clock->gameSeconds, 1.0f / 64.0f);
    EXPECT_FLOAT_EQ(clock->realSeconds, 41.0f / 64.0f);
    EXPECT_EQ(engine.Time().gameTimeSinceStart, gameBefore);
    EXPECT_EQ(fired, 1) << "routines wait in real time";

    // Half speed: two real steps make one physics step; the accumulator was not filled meanwhile.
    engine.SetTimeScale(0.5f);
    engine.RunFrame(2.0f / 64.0f);
    EXPECT_EQ(clock->fixedSteps, 2);
    EXPECT_FLOAT_EQ(clock->gameSeconds, 2.0f / 64.0f);

    engine.SetTimeScale(-3.0f);  // counts as stopped
    EXPECT_EQ(engine.TimeScale(), 0.0f);
    engine.RegisterScene("next", [](engine::Scene&) {});
    ASSERT_TRUE(engine.LoadSceneNow("next"));
    EXPECT_EQ(engine.TimeScale(), 1.0f) << "a new scene starts with game time running";
}

// Counts the hooks of a back-end system, to see which parts of a frame ran.
class HookCounter : public engine::EngineSystem {
public:
    int polls = 0, steps = 0, renders = 0, frameEnds = 0;
    void PollEvents(engine::Engine&) override { ++polls; }
    void FixedStep(engine::Engine&, float) override { ++steps; }
    void Render(engine::Engine&) override { ++renders; }
    void EndFrame(engine::Engine&) override { ++frameEnds; }
};

// In the background the game stands still: frames only read the events; no physics step,
// call-out, routine or render runs and no clock moves, real time included. Back again, it goes on
// from the same state with the next frame's time only.
TEST_F(LifecycleTest, APausedAppOnlyReadsEventsAndGoesOnWhereItWasWhenResumed) {
    auto* hooks = engine.AddSystem(std::make_unique<HookCounter>());
    auto* clock = scene.CreateNode("clock")->AddComponent<ClockReader>();
    int fired = 0;
    clock->StartRoutine(Timer(&fired));  // waits 0.3 s of real time
    engine.RunFrame(1.0f / 64.0f);
    ASSERT_EQ(clock->fixedSteps, 1);
    const engine::FrameTime before = engine.Time();

    engine.SetPaused(true);
    for (int i = 0; i < 30; ++i) engine.RunFrame(0.25f);
    EXPECT_EQ(engine.SuspendedFrames(), 30);
    EXPECT_EQ(hooks->polls, 31);
    EXPECT_EQ(hooks->steps, 1);
    EXPECT_EQ(hooks->renders, 1);
    EXPECT_EQ(hooks->frameEnds, 1);
    EXPECT_EQ(clock->fixedSteps, 1);
    EXPECT_FLOAT_EQ(clock->realSeconds, 1.0f / 64.0f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(engine.Time().timeSinceStart, before.timeSinceStart);
    EXPECT_EQ(engine.Time().gameTimeSinceStart, before.gameTimeSinceStart);
    EXPECT_EQ(engine.Time().frameCount, before.frameCount);

    engine.SetPaused(false);
    engine.RunFrame(1.0f / 64.0f);
    EXPECT_EQ(clock->fixedSteps, 2) << "the accumulator was not filled meanwhile";
    EXPECT_EQ(hooks->renders, 2);
    EXPECT_FLOAT_EQ(clock->realSeconds, 2.0f / 64.0f);
    EXPECT_EQ(fired, 0);

    // A quit while paused still runs its frame, undrawn, so that the scene hears the end.
    engine.SetPaused(true);
    engine.Input().quitRequested = true;
    engine.RunFrame(1.0f / 64.0f);
    EXPECT_EQ(clock->fixedSteps, 3);
    EXPECT_EQ(hooks->renders, 2);
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(LifecycleTest, ARoutineOfADestroyedOwnerNeverResumes) {
    Node* node = scene.CreateNode("owner");
    auto* owner = node->AddComponent<CountingUpdate>();
    int ticks = 0;
    owner->StartRoutine(Ticker(&ticks, false));
    node->Destroy();
    engine.RunFrame(0.1f);  // a routine of a node waiting for destruction does not resume
    EXPECT_EQ(ticks, 1);
    engine.RunFrame(0.1f);
    engine.RunFrame(0.1f);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(scene.RunningRoutineCount(), 0u);
}

// Waits for the end of every frame; on its second wake it stops `victim`.
engine::Routine Stopper(engine::Component* owner, engine::RoutineHandle* victim, int* ticks) {
    for (;;) {
        ++*ticks;
        if (*ticks == 2) owner->StopRoutine(*victim);
        co_await engine::WaitEndOfFrame{};
    }
}

TEST_F(LifecycleTest, AStoppedRoutineNeverResumesEvenWhenStoppedFromItsOwnBatch) {
    auto* owner = scene.CreateNode("owner")->AddComponent<CountingUpdate>();
    int stopperTicks = 0, victimTicks = 0, otherTicks = 0;
    engine::RoutineHandle victim;
    owner->StartRoutine(Stopper(owner, &victim, &stopperTicks));
    victim = owner->StartRoutine(Ticker(&victimTicks, true));
    engine.RunFrame(0.0f);  // the stopper stops the victim, which waits later in the same batch
    EXPECT_EQ(victimTicks, 1);
    engine.RunFrame(0.0f);
    EXPECT_EQ(victimTicks, 1);
    EXPECT_EQ(scene.RunningRoutineCount(), 1u);

    // Stopping a routine and dropping the scene before the next frame is safe.
    const engine::RoutineHandle other = owner->StartRoutine(Ticker(&otherTicks, false));
    owner->StopRoutine(other);
    owner->StopRoutine(other);  // a stopped handle is ignored
    owner->StopRoutine({});
    EXPECT_EQ(scene.RunningRoutineCount(), 1u);
}

// Input counts as motion in the frame it is seen (held or an edge); a frame with none, or with a
// component that moves its node each frame by itself, does not (only tweens and physics say so).
TEST_F(LifecycleTest, MotionIsInputOrWhatThePartsNoteAndEndsWithTheFrame) {
    scene.CreateNode("busy")->AddComponent<CountingUpdate>();
    engine.RunFrame(0.016f);
    EXPECT_FALSE(engine.MovedLastFrame());
    const std::vector<std::pair<const char*, std::function<void(engine::InputState&)>>> inputs = {
        {"pointer held", [](engine::InputState& in) { in.PressPointer({10.0f, 10.0f}); }},
        {"key held", [](engine::InputState& in) { in.keyHeld[static_cast<std::size_t>(engine::Key::Left)] = true; }},
        {"back key", [](engine::InputState& in) { in.backPressed = true; }},
    };
    for (const auto& [name, press] : inputs) {
        SCOPED_TRACE(name);
        press(engine.Input());
        engine.RunFrame(0.016f);
        EXPECT_TRUE(engine.MovedLastFrame());
        engine.Input() = {};
        engine.RunFrame(0.016f);
        EXPECT_FALSE(engine.MovedLastFrame());
    }
    engine.NoteMotion();  // between frames: the next frame starts afresh
    engine.RunFrame(0.016f);
    EXPECT_FALSE(engine.MovedLastFrame());
}

}  // namespace
