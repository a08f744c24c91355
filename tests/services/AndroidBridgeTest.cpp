// The Android bridge: marshalling of arguments and results into JNI terms, failures, releases of
// object handles, and the desktop recorder.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/AndroidBridge.h"
#include "tests/services/ScriptedAndroidBackend.h"

using engine::AndroidBridge;
using engine::AndroidCall;
using engine::AndroidInvocation;
using engine::AndroidObject;
using engine::AndroidObjectRef;
using engine::AndroidReply;
using engine::AndroidType;
using engine::AndroidValue;
using testsupport::AndroidBackendLog;
using testsupport::ScriptedAndroidBackend;

namespace {

// The bridge owns the back end, but the back end writes into the caller's log, so the log must be
// declared before the bridge. Without an answer function the back end makes up its own replies,
// numbering new objects from 100.
AndroidBridge MakeBridge(AndroidBackendLog& log, ScriptedAndroidBackend::Answer answer = nullptr) {
    return AndroidBridge(std::make_unique<ScriptedAndroidBackend>(log, std::move(answer)));
}

// Sets the value alone. The rest of the reply keeps its defaults, which the bridge takes as
// success.
AndroidReply Reply(AndroidReply::ValueType value) {
    AndroidReply reply;
    reply.value = std::move(value);
    return reply;
}

}  // namespace

TEST(AndroidBridge, DesktopRecordsAndLogsTheShareIntentCalls) {
    engine::LogCapture log;
    // A bridge built without a back end runs on the desktop recorder, the one that Desktop()
    // returns below.
    AndroidBridge bridge;
    const std::string intentClass = "android.content.Intent";
    const AndroidType intentType = AndroidType::Object(intentClass);
    const auto intent = bridge.NewObject(intentClass);
    // The recorder has no Java to ask, so it answers a String field with the field's own qualified
    // name. That lets the value be followed into the later calls.
    const AndroidValue action = bridge.GetStatic(intentClass, "ACTION_SEND", AndroidType::String());
    bridge.Call(intent, "setAction", intentType, {action});
    bridge.Call(intent, "setType", intentType, {"text/plain"});
    bridge.Call(intent, "putExtra", intentType,
                {bridge.GetStatic(intentClass, "EXTRA_SUBJECT", AndroidType::String()), "Install this amazing Game"});
    const auto activity = bridge.CurrentActivity();
    // JNI finds a method by its exact parameter types, and createChooser declares a CharSequence.
    // As() changes the type written into the signature and leaves the text as it was.
    const AndroidValue chooser = bridge.CallStatic(intentClass, "createChooser", intentType,
                                                   {intent, AndroidValue("Share Via").As("java.lang.CharSequence")});
    bridge.Call(activity, "startActivity", AndroidType::Void(), {chooser});

    EXPECT_FALSE(intent.IsNull());
    EXPECT_EQ(action.Text(), "android.content.Intent.ACTION_SEND");
    ASSERT_TRUE(chooser.IsObject());
    // The chooser has the same class name as the intent, so only the handle shows that the call
    // produced a new object.
    EXPECT_NE(chooser.Object(), intent);
    EXPECT_EQ(chooser.Object().ClassName(), intentClass);  // the declared result type
    EXPECT_EQ(activity.ClassName(), "android.app.Activity");

    const auto& calls = bridge.Desktop()->Calls();
    // In order: the new intent, ACTION_SEND, setAction, setType, EXTRA_SUBJECT, putExtra, the
    // activity, createChooser, startActivity. EXTRA_SUBJECT comes before putExtra because it is
    // read while putExtra's arguments are being built. The indexes below depend on this order.
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[0].kind, AndroidCall::Kind::NewObject);
    EXPECT_EQ(calls[0].target, intentClass);
    EXPECT_EQ(calls[0].signature, "()V");
    // A field's signature is its bare type, while a method's has the parameters in parentheses
    // before the result.
    EXPECT_EQ(calls[1].signature, "Ljava/lang/String;");
    EXPECT_EQ(calls[2].kind, AndroidCall::Kind::Call);
    // The target is recorded as the object's description, a text, so this part of the record holds
    // no handle.
    EXPECT_EQ(calls[2].target, intent.Describe());
    EXPECT_EQ(calls[2].member, "setAction");
    EXPECT_EQ(calls[2].signature, "(Ljava/lang/String;)Landroid/content/Intent;");
    EXPECT_EQ(calls[2].args, std::vector<AndroidValue>{action});
    EXPECT_EQ(calls[3].args, std::vector<AndroidValue>{AndroidValue("text/plain")});
    EXPECT_EQ(calls[5].signature, "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;");
    EXPECT_EQ(calls[7].kind, AndroidCall::Kind::CallStatic);
    EXPECT_EQ(calls[7].member, "createChooser");
    EXPECT_EQ(calls[7].signature, "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;");
    EXPECT_EQ(calls[7].args[1].Text(), "Share Via");
    EXPECT_EQ(calls[8].target, activity.Describe());
    EXPECT_EQ(calls[8].signature, "(Landroid/content/Intent;)V");
    EXPECT_EQ(calls[8].args[0], chooser);

    // One line for each of the nine calls, the field reads and the activity lookup included.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "[AndroidBridge]"), 9);
    EXPECT_TRUE(log.Contains("setType(\"text/plain\")"));
}

TEST(AndroidBridge, SignaturesFollowTheResultTypeAndTheArgumentsAsPassed) {
    AndroidBackendLog record;
    AndroidBridge bridge = MakeBridge(record);
    const AndroidObject view = bridge.NewObject("com.example.View");
    const AndroidObject uri = bridge.CallStatic("android.net.Uri", "parse", AndroidType::Object("android.net.Uri"),
                                                {"https://example.com"})
                                  .Object();
    // Both must be real objects: a call on a null object is refused before it reaches the back
    // end, and the cases below would then record nothing.
    ASSERT_FALSE(view.IsNull());
    ASSERT_FALSE(uri.IsNull());
    record.calls.clear();

    // For a call on an object, className is the class the object was declared with. A constructor
    // has an empty member and a signature that ends in V.
    struct Case {
        const char* name;
        std::function<void()> call;
        AndroidInvocation::Kind kind;
        std::string className, member, signature;
    };
    // The C++ type of each argument picks its letter: true, 7, std::int64_t{1} << 40 and 2.5f give
    // Z, I, J and F, so a long has to be passed as std::int64_t. Dots in class names turn into
    // slashes, but the dollar sign of a nested class stays: android.os.Build$VERSION becomes
    // Landroid/os/Build$VERSION; in a signature. A typed null adds its class to the signature just
    // as an object does. The lambdas capture by reference and run in the loop below.
    const Case cases[] = {
        {"no arguments, void", [&] { bridge.Call(view, "invalidate", AndroidType::Void()); },
         AndroidInvocation::Kind::Call, "com.example.View", "invalidate", "()V"},
        {"every primitive", [&] { bridge.Call(view, "m", AndroidType::Boolean(), {true, 7, std::int64_t{1} << 40, 2.5f}); },
         AndroidInvocation::Kind::Call, "com.example.View", "m", "(ZIJF)Z"},
        {"a text as itself and as a CharSequence",
         [&] { bridge.CallStatic("a.B", "m", AndroidType::String(), {"x", AndroidValue("t").As("java.lang.CharSequence")}); },
         AndroidInvocation::Kind::CallStatic, "a.B", "m", "(Ljava/lang/String;Ljava/lang/CharSequence;)Ljava/lang/String;"},
        {"a typed null and an object",
         [&] { bridge.CallStatic("a.B", "m", AndroidType::Long(), {AndroidValue::Null("android.net.Uri"), view}); },
         AndroidInvocation::Kind::CallStatic, "a.B", "m", "(Landroid/net/Uri;Lcom/example/View;)J"},
        {"an object passed as its supertype",
         [&] { bridge.CallStatic("a.B", "m", AndroidType::Float(), {AndroidValue(view).As("java.lang.Object")}); },
         AndroidInvocation::Kind::CallStatic, "a.B", "m", "(Ljava/lang/Object;)F"},
        {"a constructor", [&] { bridge.NewObject("android.content.Intent", {"android.intent.action.VIEW", uri}); },
         AndroidInvocation::Kind::NewObject, "android.content.Intent", "", "(Ljava/lang/String;Landroid/net/Uri;)V"},
        {"a nested class's field", [&] { bridge.GetStatic("android.os.Build$VERSION", "SDK_INT", AndroidType::Int()); },
         AndroidInvocation::Kind::GetStatic, "android.os.Build$VERSION", "SDK_INT", "I"},
        {"an object field", [&] { bridge.GetStatic("a.B", "CREATOR", AndroidType::Object("android.os.Build$VERSION")); },
         AndroidInvocation::Kind::GetStatic, "a.B", "CREATOR", "Landroid/os/Build$VERSION;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that calls[0] belongs to this one and a second, unexpected
        // call would show in the size.
        record.calls.clear();
        c.call();
        ASSERT_EQ(record.calls.size(), 1u);
        EXPECT_EQ(record.calls[0].kind, c.kind);
        EXPECT_EQ(record.calls[0].className, c.className);
        EXPECT_EQ(record.calls[0].member, c.member);
        EXPECT_EQ(record.calls[0].signature, c.signature);
        EXPECT_TRUE(bridge.LastError().empty()) << bridge.LastError();
    }
}

TEST(AndroidBridge, RepliesBecomeValuesOfTheDeclaredType) {
    AndroidBackendLog record;
    AndroidReply next;
    // The answer function captures next by reference, so each question gets whatever reply was
    // stored just before it.
    AndroidBridge bridge = MakeBridge(record, [&](const AndroidInvocation&) { return next; });
    // Stores the reply, then makes a call that declares the given result type. The reply and the
    // declared type can thus be paired freely.
    auto ask = [&](AndroidReply::ValueType value, const AndroidType& type) {
        next = Reply(std::move(value));
        return bridge.CallStatic("a.B", "m", type);
    };
    EXPECT_EQ(ask(true, AndroidType::Boolean()).Bool(), true);
    // Integer() reads both Java ints and longs; 1 << 40 below would not survive being narrowed to
    // 32 bits.
    EXPECT_EQ(ask(-3, AndroidType::Int()).Integer(), -3);
    EXPECT_EQ(ask(std::int64_t{1} << 40, AndroidType::Long()).Integer(), std::int64_t{1} << 40);
    EXPECT_EQ(ask(0.25f, AndroidType::Float()).Float(), 0.25f);
    EXPECT_EQ(ask(std::string("déjà 🎲"), AndroidType::String()).Text(), "déjà 🎲");
    EXPECT_TRUE(ask(std::monostate{}, AndroidType::String()).IsNone());  // Java returned a null String
    EXPECT_TRUE(ask(std::monostate{}, AndroidType::Void()).IsNone());

    // The reply carries only the number 42. The class name comes from the result type that the
    // caller declared.
    const AndroidValue object = ask(AndroidObjectRef{42}, AndroidType::Object("android.net.Uri"));
    ASSERT_TRUE(object.IsObject());
    EXPECT_EQ(object.Object().Id(), 42);
    EXPECT_EQ(object.Object().ClassName(), "android.net.Uri");
    EXPECT_EQ(object.Object().Describe(), "android.net.Uri#42");
    // Number 0 stands for Java's null. With an object type declared, the result still holds an
    // object, a null one, unlike the null String above, which gives no value at all.
    EXPECT_TRUE(ask(AndroidObjectRef{0}, AndroidType::Object("android.net.Uri")).Object().IsNull());
    // Null results are ordinary answers and are not counted as failures.
    EXPECT_EQ(bridge.FailureCount(), 0);
}

TEST(AndroidBridge, AFailedCallLogsTheCallAndTheReasonAndReturnsNothing) {
    AndroidBackendLog record;
    // Scripts three members of the conversation; nullopt leaves the rest, such as finish, to the
    // back end's own reply. The return type is spelled out because the branches return different
    // types.
    AndroidBridge bridge = MakeBridge(record, [](const AndroidInvocation& call) -> std::optional<AndroidReply> {
        if (call.member == "startActivity") {
            return AndroidReply::Failure("android.content.ActivityNotFoundException: No Activity found");
        }
        if (call.member == "count") return Reply(std::string("seven"));  // not an int
        if (call.kind == AndroidInvocation::Kind::CurrentActivity) return Reply(AndroidObjectRef{5});
        return std::nullopt;
    });
    const AndroidObject activity = bridge.CurrentActivity();
    engine::LogCapture log;

    EXPECT_TRUE(bridge.Call(activity, "startActivity", AndroidType::Void(), {AndroidValue::Null("android.content.Intent")})
                    .IsNone());
    EXPECT_EQ(bridge.LastError(), "android.content.ActivityNotFoundException: No Activity found");
    // The object's number 5 comes from the scripted activity, and a null argument is printed with
    // its type in front, so the log line tells which call failed and with what.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "android.app.Activity#5.startActivity((android.content.Intent) null) failed: "
                                                   "android.content.ActivityNotFoundException"),
              1);

    bridge.Call(activity, "finish", AndroidType::Void());
    EXPECT_TRUE(bridge.LastError().empty()) << "a successful call clears the last error";

    // The back end reported success, but a text does not fit the declared int. The bridge treats
    // the mismatch as a failure and does not try to convert.
    EXPECT_TRUE(bridge.Call(activity, "count", AndroidType::Int()).IsNone());
    EXPECT_NE(bridge.LastError().find("another kind of value than int"), std::string::npos) << bridge.LastError();

    // Refused before they reach the back end.
    const std::size_t sent = record.calls.size();
    struct Refusal {
        std::function<void()> call;
        const char* reason;
    };
    // Each of these lacks something a signature or a call needs. A bare null names no class, which
    // is what AndroidValue::Null is for, and a C++ int cannot pass as a java.lang.Integer.
    // Arguments are counted from 1, so in the third case the good 1 is skipped and the second is
    // named.
    const Refusal refusals[] = {
        {[&] { bridge.Call(AndroidObject(), "toString", AndroidType::String()); }, "the object is null"},
        {[&] { bridge.CallStatic("a.B", "m", AndroidType::Void(), {AndroidValue()}); }, "argument 1 (null) has no Java type"},
        {[&] { bridge.CallStatic("a.B", "m", AndroidType::Void(), {1, AndroidValue(2).As("java.lang.Integer")}); },
         "argument 2 ((java.lang.Integer) 2) has no Java type"},
        {[&] { bridge.GetStatic("a.B", "F", AndroidType::Void()); }, "a field cannot be void"},
    };
    for (const Refusal& r : refusals) {
        r.call();
        EXPECT_EQ(bridge.LastError(), r.reason);
    }
    EXPECT_EQ(record.calls.size(), sent);
    // Two failures came back from the back end, startActivity and count, and four were refusals.
    // Both kinds are counted, and each logs one warning.
    EXPECT_EQ(bridge.FailureCount(), 2 + 4);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[AndroidBridge]"), 2 + 4);
}

TEST(AndroidBridge, EachObjectIsReleasedOnceWhenItsLastHandleGoes) {
    AndroidBackendLog record;
    // Declared outside the block so that it outlives the bridge.
    AndroidObject survivor;
    {
        AndroidBridge bridge = MakeBridge(record);
        const AndroidObject kept = bridge.NewObject("a.Kept");
        {
            const AndroidObject first = bridge.NewObject("a.Dropped");
            const AndroidObject copy = first;  // copies share the one reference
            // A value that holds an object is a handle too, so three of them now share one
            // reference.
            const AndroidValue held(copy);
            bridge.Call(first, "run", AndroidType::Void(), {held});
            // The recorded call keeps its arguments, and with them a handle to the object. Left in
            // place, it would keep the object alive past the end of the block.
            record.calls.clear();  // the log's copies of the handles go too
            EXPECT_TRUE(record.released.empty());
        }
        ASSERT_EQ(record.released.size(), 1u);
        // Numbers start at 100: kept is 100 and the dropped object 101. Three handles went, yet
        // there is one release.
        EXPECT_EQ(record.released[0], 101);
        EXPECT_EQ(kept.Id(), 100);
        // Without this copy, kept would release its object at the end of the block, before the
        // bridge itself goes.
        survivor = kept;
    }
    EXPECT_EQ(record.released.size(), 1u) << "the survivor still holds its object";
    // The last handle goes after its bridge: the back end went with the bridge; nothing is touched.
    survivor = AndroidObject();
    EXPECT_EQ(record.released.size(), 1u);

    AndroidBridge desktop;
    {
        const AndroidObject intent = desktop.NewObject("android.content.Intent");
        desktop.CurrentActivity();  // dropped at once
        // Only the intent is left; the activity's one handle was a temporary that ended with its
        // statement.
        EXPECT_EQ(desktop.Desktop()->LiveObjectCount(), 1u);
    }
    EXPECT_EQ(desktop.Desktop()->LiveObjectCount(), 0u);
}
