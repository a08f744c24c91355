// The desktop Android bridge records the share-intent calls in order, with usable results.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/AndroidBridge.h"

using engine::AndroidBridge;
using engine::AndroidCall;
using engine::AndroidValue;

TEST(AndroidBridge, DesktopRecordsAndLogsTheShareIntentCalls) {
    engine::LogCapture log;
    AndroidBridge bridge;
    const std::string intentClass = "android.content.Intent";
    const auto intent = bridge.NewObject(intentClass);
    const AndroidValue action = bridge.GetStatic(intentClass, "ACTION_SEND");
    bridge.Call(intent, "setAction", {action});
    bridge.Call(intent, "setType", {"text/plain"});
    bridge.Call(intent, "putExtra", {bridge.GetStatic(intentClass, "EXTRA_SUBJECT"), "Install this amazing Game"});
    const auto activity = bridge.CurrentActivity();
    const AndroidValue chooser = bridge.CallStatic(intentClass, "createChooser", {intent, "Share Via"});
    bridge.Call(activity, "startActivity", {chooser});

    EXPECT_FALSE(intent.IsNull());
    EXPECT_EQ(action.Text(), "android.content.Intent.ACTION_SEND");
    ASSERT_TRUE(chooser.IsObject());
    EXPECT_NE(chooser.Object(), intent);

    const auto& calls = bridge.Desktop()->Calls();
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[0].kind, AndroidCall::Kind::NewObject);
    EXPECT_EQ(calls[0].target, intentClass);
    EXPECT_EQ(calls[2].kind, AndroidCall::Kind::Call);
    EXPECT_EQ(calls[2].target, intent.Describe());
    EXPECT_EQ(calls[2].member, "setAction");
    EXPECT_EQ(calls[2].args, std::vector<AndroidValue>{action});
    EXPECT_EQ(calls[3].args, std::vector<AndroidValue>{AndroidValue("text/plain")});
    EXPECT_EQ(calls[7].kind, AndroidCall::Kind::CallStatic);
    EXPECT_EQ(calls[7].member, "createChooser");
    EXPECT_EQ(calls[7].args[1].Text(), "Share Via");
    EXPECT_EQ(calls[8].target, activity.Describe());
    EXPECT_EQ(calls[8].args[0], chooser);

    EXPECT_EQ(log.Count(engine::LogLevel::Info, "[AndroidBridge]"), 9);
    EXPECT_TRUE(log.Contains("setType(\"text/plain\")"));
}
