// The safe area: when the platform is asked for its insets and how they are bounded; and the
// phone's cut-out read through the Android bridge, over a scripted back end.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AndroidBridge.h"
#include "platform/services/AndroidCutout.h"
#include "platform/services/SafeArea.h"
#include "tests/services/ScriptedAndroidBackend.h"
#include "tests/support/TempDir.h"

using engine::ScreenInsets;

namespace {

// The platform is asked once at the start, then only when the screen changes size or the app
// returns from the background; what it says is kept within the screen.
TEST(SafeArea, AsksThePlatformWhenTheScreenChangesAndKeepsTheInsetsOnIt) {
    testsupport::TempDir dir;
    engine::Engine engine{engine::EngineSettings{.dataFolder = dir.Path().string(), .screen = {1080, 2400}}};
    int asked = 0;
    ScreenInsets reported{.left = 0, .top = 120, .right = 0, .bottom = 0};
    auto* area = engine.AddSystem(std::make_unique<engine::SafeArea>([&]() -> std::optional<ScreenInsets> {
        ++asked;
        return reported;
    }));
    EXPECT_EQ(engine::SafeArea::InsetsOf(engine), ScreenInsets{}) << "nothing before the first frame";
    engine.RunFrame(0.1f);
    engine.RunFrame(0.1f);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(area->Insets(), reported);

    reported = {.left = 120, .top = 0, .right = 0, .bottom = 0};  // turned: the cut-out is on the side
    engine.Screen() = {2400, 1080};
    engine.RunFrame(0.1f);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(area->Insets(), reported);

    reported = {.left = -5, .top = 700, .right = 5000, .bottom = 30};
    engine.SetPaused(true);
    engine.RunFrame(0.1f);
    EXPECT_EQ(asked, 2) << "not while away";
    engine.SetPaused(false);
    engine.RunFrame(0.1f);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(area->Insets(), (ScreenInsets{.left = 0, .top = 540, .right = 1200, .bottom = 30})) << "0 to half a side";
}

// A window not laid out yet cannot tell: it is asked again each frame, the last insets staying
// meanwhile, and no longer than kMaxRetries frames in a row when it never can.
TEST(SafeArea, APlatformThatCannotTellYetIsAskedAgainForAWhile) {
    testsupport::TempDir dir;
    engine::Engine engine{engine::EngineSettings{.dataFolder = dir.Path().string()}};
    int asked = 0;
    int unknownFor = 2;
    auto* area = engine.AddSystem(std::make_unique<engine::SafeArea>([&]() -> std::optional<ScreenInsets> {
        ++asked;
        if (unknownFor < 0 || unknownFor-- > 0) return std::nullopt;
        return ScreenInsets{.left = 0, .top = 80, .right = 0, .bottom = 0};
    }));
    for (int i = 0; i < 5; ++i) engine.RunFrame(0.1f);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(area->Insets().top, 80);

    unknownFor = -1;  // from now on it never knows
    area->Refresh();
    for (int i = 0; i < engine::SafeArea::kMaxRetries + 20; ++i) engine.RunFrame(0.1f);
    EXPECT_EQ(asked, 3 + 1 + engine::SafeArea::kMaxRetries);
    EXPECT_EQ(area->Insets().top, 80) << "the last known insets stay";
}

TEST(SafeArea, WithoutAPlatformSourceOrASafeAreaThereAreNoInsets) {
    testsupport::TempDir dir;
    engine::Engine engine{engine::EngineSettings{.dataFolder = dir.Path().string()}};
    EXPECT_EQ(engine::SafeArea::InsetsOf(engine), ScreenInsets{});
    engine.AddSystem(std::make_unique<engine::SafeArea>());
    engine.RunFrame(0.1f);
    EXPECT_EQ(engine::SafeArea::InsetsOf(engine), ScreenInsets{});
}

// The cut-out's safe insets through the bridge, on each kind of phone: the whole chain of calls
// on Android 9 and later, none past the version check before it, 0 without a cut-out, and "not
// yet" for a window not laid out.
TEST(AndroidCutout, ReadsTheSafeInsetsOfTheWindowsCutOutWhereThereIsOne) {
    const struct {
        const char* phone;
        int api;
        std::string nullAt;  // the method that answers null, if any
        std::optional<ScreenInsets> expected;
        std::size_t calls;
    } cases[] = {
        {"Android 11 with a notch", 30, "", ScreenInsets{.left = 0, .top = 96, .right = 0, .bottom = 12}, 10},
        {"Android 8.1", 27, "", ScreenInsets{}, 1},
        {"Android 11 without a cut-out", 30, "getDisplayCutout", ScreenInsets{}, 6},
        {"a window not laid out yet", 30, "getRootWindowInsets", std::nullopt, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone);
        engine::LogCapture log;
        testsupport::AndroidBackendLog calls;
        const std::map<std::string, int> insets = {{"getSafeInsetTop", 96}, {"getSafeInsetBottom", 12}};
        auto backend = std::make_unique<testsupport::ScriptedAndroidBackend>(
            calls, [&](const engine::AndroidInvocation& call) -> std::optional<engine::AndroidReply> {
                engine::AndroidReply reply;
                if (call.member == "SDK_INT") {
                    reply.value = c.api;
                } else if (!c.nullAt.empty() && call.member == c.nullAt) {
                    reply.value = engine::AndroidObjectRef{0};
                } else if (auto it = insets.find(call.member); it != insets.end()) {
                    reply.value = it->second;
                } else {
                    return std::nullopt;
                }
                return reply;
            });
        engine::AndroidBridge bridge(std::move(backend));
        EXPECT_EQ(engine::AndroidCutout::SafeInsets(bridge), c.expected);
        EXPECT_EQ(calls.calls.size(), c.calls);
        EXPECT_EQ(calls.calls.front().className, "android.os.Build$VERSION");
        if (c.calls == 10) {
            EXPECT_EQ(calls.calls[5].signature, "()Landroid/view/DisplayCutout;");
            EXPECT_EQ(calls.calls[7].member, "getSafeInsetTop");
            EXPECT_EQ(calls.calls[7].signature, "()I");
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    }
}

}  // namespace
