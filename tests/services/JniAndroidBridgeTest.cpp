// The phone build's JNI back end, run in a desktop JVM over java.lang classes with -Xcheck:jni,
// which reports a local reference left behind, an exception left pending or unchecked, and
// misused JNI calls; any such report fails the test.
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/services/AndroidBridge.h"
#include "platform/services/JniAndroidBridge.h"

using engine::AndroidBridge;
using engine::AndroidObject;
using engine::AndroidType;
using engine::AndroidValue;
using engine::JniAndroidBridge;

namespace {

// What the JVM printed (its checks report through this hook), from any of its threads.
struct JvmOutput {
    std::mutex mutex;
    std::string text;
};

// A function-local static, so it exists as soon as the hook first needs it, and C++ guards its
// construction when several threads arrive at once.
JvmOutput& Output() {
    static JvmOutput output;
    return output;
}

// Formats before taking the lock, to hold it only for the append. A message longer than 4095
// characters is stored cut short, while the returned length is still that of the whole message, as
// vsnprintf counts it.
jint JNICALL CollectJvmOutput(FILE*, const char* format, va_list args) {
    char buffer[4096];
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    std::lock_guard lock(Output().mutex);
    Output().text += buffer;
    return length;
}

// The process's one JVM (JNI allows no second), made on first use on the calling thread.
JNIEnv* Jvm() {
    // The lambda runs once and its result is kept, a null included: if the JVM cannot start, every
    // test stops at SetUp's assertion and none tries again. A JNIEnv belongs to its thread, so the
    // tests must stay on the thread that made the first call.
    static JNIEnv* env = [] {
        // JNI declares the option texts as plain char*, hence the casts. The "vfprintf" entry
        // carries the hook's address in its second field.
        JavaVMOption options[] = {
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("-Xrs"), nullptr},  // leaves the process's signals alone
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:-UsePerfData"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&CollectJvmOutput)},
        };
        // The braces zero ignoreUnrecognized, so a JVM that does not know an option fails to start
        // instead of running without it.
        JavaVMInitArgs init{};
        init.version = JNI_VERSION_1_8;
        init.nOptions = static_cast<jint>(std::size(options));
        init.options = options;
        JavaVM* vm = nullptr;
        JNIEnv* made = nullptr;
        // The cast gives both returns the same type, which the lambda's deduced return type
        // requires.
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&made), &init) != JNI_OK) return static_cast<JNIEnv*>(nullptr);
        return made;
    }();
    return env;
}

// Stands in for the activity: a new java.lang.Object, as a local reference.
jobject NewPlainObject(JNIEnv* env) {
    jclass cls = env->FindClass("java/lang/Object");
    // Checked after each call, since the JVM reports a JNI call made while an exception is
    // pending. On failure the exception is left pending for the caller.
    if (env->ExceptionCheck() || !cls) return nullptr;
    jmethodID init = env->GetMethodID(cls, "<init>", "()V");
    if (env->ExceptionCheck() || !init) return nullptr;
    jobject made = env->NewObject(cls, init);
    if (env->ExceptionCheck()) return nullptr;
    return made;
}

// Gives each test its own back end and bridge over the one shared JVM. SetUp marks where the JVM's
// output stands, and TearDown judges only what was printed after the mark, so one test's reports
// do not fail the next.
class JniAndroidBridgeTest : public ::testing::Test {
protected:
    const AndroidType builderType = AndroidType::Object("java.lang.StringBuilder");
    // Points into the back end that the bridge owns; valid until the bridge is reset.
    JniAndroidBridge* backend = nullptr;
    std::unique_ptr<AndroidBridge> bridge;
    engine::LogCapture log;
    std::size_t outputBefore = 0;

    void SetUp() override {
        ASSERT_NE(Jvm(), nullptr) << "the JVM did not start";
        {
            // Held only for reading the size. The hook takes this same mutex, which is not
            // recursive, so a JNI call that printed something while this thread held it would
            // deadlock.
            std::lock_guard lock(Output().mutex);
            outputBefore = Output().text.size();
        }
        // The back end is given two functions: one that fetches the JNIEnv and one that makes the
        // object it takes for the activity.
        auto made = std::make_unique<JniAndroidBridge>([] { return Jvm(); }, NewPlainObject);
        // Taken before the move below, which empties made.
        backend = made.get();
        bridge = std::make_unique<AndroidBridge>(std::move(made));
    }

    void TearDown() override {
        // The bridge goes first so that anything the JVM reports while it is torn down is still
        // judged. It also has to go before the lock is taken, because such a report enters the
        // hook, which locks the same mutex.
        bridge.reset();
        std::lock_guard lock(Output().mutex);
        // HotSpot's JNI checks say "WARNING: JNI local refs ...", "WARNING in native method: JNI call
        // made ..." or "FATAL ERROR in native method"; other notes of the JVM are no fault of ours.
        const std::string reported = Output().text.substr(outputBefore);
        const bool jniFault = reported.find("JNI") != std::string::npos || reported.find("native method") != std::string::npos;
        EXPECT_FALSE(jniFault) << "the JVM's JNI checks reported:\n" << reported.substr(0, 2000);
    }

    // Takes the arguments as a vector so that a test can write them as a braced list, each element
    // turning into an AndroidValue.
    AndroidValue Static(const char* cls, const char* method, const AndroidType& returns, std::vector<AndroidValue> args) {
        return bridge->CallStatic(cls, method, returns, args);
    }
};

}  // namespace

// The other tests pass only if the JVM's checks speak: a deliberate misuse must be heard.
TEST_F(JniAndroidBridgeTest, TheJvmChecksAreListening) {
    JNIEnv* env = Jvm();
    // The frame collects the local reference that the second FindClass may return, and
    // PopLocalFrame drops it, so the misuse leaves nothing behind.
    env->PushLocalFrame(4);
    env->FindClass("com/example/NoSuchClass");  // leaves NoClassDefFoundError pending
    env->FindClass("java/lang/Object");         // a call made with an exception pending
    env->ExceptionClear();
    env->PopLocalFrame(nullptr);
    // Locked only after the JNI calls are over, since their reports take the same mutex.
    std::lock_guard lock(Output().mutex);
    EXPECT_NE(Output().text.find("JNI call made with exception pending", outputBefore), std::string::npos);
    // Moves the mark past the report provoked here; otherwise TearDown would find it and fail this
    // test.
    outputBefore = Output().text.size();
}

TEST_F(JniAndroidBridgeTest, ObjectsTextsAndNumbersCrossBothWays) {
    const AndroidObject builder = bridge->NewObject("java.lang.StringBuilder");
    ASSERT_FALSE(builder.IsNull()) << bridge->LastError();
    const std::string text = "h\xC3\xA9llo \xF0\x9F\x8E\xB2";  // an accent and a character outside the BMP
    const AndroidValue same = bridge->Call(builder, "append", builderType, {text});
    ASSERT_TRUE(same.IsObject()) << bridge->LastError();
    // StringBuilder.append returns the builder itself, so same is a second handle to one Java
    // object, and what is appended through it shows up in builder's text below.
    bridge->Call(same.Object(), "append", builderType, {AndroidValue(" !").As("java.lang.CharSequence")});
    EXPECT_EQ(bridge->Call(builder, "toString", AndroidType::String()).Text(), text + " !");
    // The accented word has 5 units, the space 1, the die 2 and " !" 2, which makes 10. In UTF-8
    // the same text takes 13 bytes, so a length counted in bytes would show here.
    EXPECT_EQ(bridge->Call(builder, "length", AndroidType::Int()).Integer(), 10);  // the die is two UTF-16 units
    EXPECT_EQ(bridge->Call(builder, "isEmpty", AndroidType::Boolean()).Bool(), false);

    EXPECT_EQ(bridge->GetStatic("java.lang.Integer", "MAX_VALUE", AndroidType::Int()).Integer(), 2147483647);
    EXPECT_EQ(bridge->GetStatic("java.lang.Long", "MIN_VALUE", AndroidType::Long()).Integer(), INT64_MIN);
    EXPECT_EQ(bridge->GetStatic("java.io.File", "separator", AndroidType::String()).Text(), "/");
    EXPECT_EQ(Static("java.lang.Boolean", "parseBoolean", AndroidType::Boolean(), {"true"}).Bool(), true);
    EXPECT_EQ(Static("java.lang.Float", "parseFloat", AndroidType::Float(), {"1.5"}).Float(), 1.5f);
    // The std::int64_t argument selects toString(long); a plain int would ask for a toString(int)
    // that Long does not have.
    EXPECT_EQ(Static("java.lang.Long", "toString", AndroidType::String(), {std::int64_t{1} << 40}).Text(), "1099511627776");
    EXPECT_EQ(Static("java.lang.Math", "max", AndroidType::Float(), {2.5f, -1.0f}).Float(), 2.5f);
    // The int 7 goes in as a primitive and comes back as an object, which can then be the target
    // of a call like any other.
    const AndroidValue boxed = Static("java.lang.Integer", "valueOf", AndroidType::Object("java.lang.Integer"), {7});
    EXPECT_EQ(bridge->Call(boxed.Object(), "intValue", AndroidType::Int()).Integer(), 7);
    EXPECT_EQ(bridge->FailureCount(), 0) << bridge->LastError();
}

TEST_F(JniAndroidBridgeTest, SupertypesNullsAndNullResults) {
    const AndroidObject builder = bridge->NewObject("java.lang.StringBuilder", {"abc"});
    ASSERT_FALSE(builder.IsNull()) << bridge->LastError();
    // String has valueOf(Object) but none that takes a StringBuilder, and JNI does not look for a
    // supertype by itself, so the argument must be passed as java.lang.Object.
    EXPECT_EQ(Static("java.lang.String", "valueOf", AndroidType::String(), {AndroidValue(builder).As("java.lang.Object")}).Text(),
              "abc");
    // The class given with the null picks valueOf(Object) among the overloads. Java then answers
    // with the four-letter text "null", which is a real value and not an absent one.
    EXPECT_EQ(Static("java.lang.String", "valueOf", AndroidType::String(), {AndroidValue::Null("java.lang.Object")}).Text(),
              "null");
    EXPECT_EQ(Static("java.util.Objects", "toString", AndroidType::String(),
                     {AndroidValue::Null("java.lang.Object"), "fallback"})
                  .Text(),
              "fallback");
    // Java answers null: no text, and no failure.
    EXPECT_TRUE(Static("java.lang.System", "getProperty", AndroidType::String(), {"tumblewick.no.such.property"}).IsNone());
    // getenv returns a String, but here it is declared as an object of that class. The signature
    // is the same, yet a Java null now arrives as a null object and not as no value.
    EXPECT_TRUE(Static("java.lang.System", "getenv", AndroidType::Object("java.lang.String"), {"TUMBLEWICK_NO_SUCH_VARIABLE"})
                    .Object()
                    .IsNull());
    EXPECT_EQ(bridge->FailureCount(), 0) << bridge->LastError();
}

TEST_F(JniAndroidBridgeTest, JavaFailuresAreReportedClearedAndTheNextCallRuns) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* reason;
    };
    const AndroidObject builder = bridge->NewObject("java.lang.StringBuilder");
    // JNI looks a method up by its whole signature, result included, so append(String) declared
    // void is not found although append exists. The -1 is passed as an int and selects the
    // constructor that takes a capacity, which throws. Some reasons give only the exception's
    // class, because the text after it is not checked.
    const Case cases[] = {
        {"an exception", [&] { Static("java.lang.Integer", "parseInt", AndroidType::Int(), {"x"}); },
         "java.lang.NumberFormatException: For input string: \"x\""},
        {"a missing class", [&] { bridge->NewObject("com.example.NoSuchClass"); }, "java.lang.NoClassDefFoundError"},
        {"a missing method", [&] { bridge->Call(builder, "noSuchMethod", AndroidType::Void()); },
         "java.lang.NoSuchMethodError: noSuchMethod"},
        {"a wrong result type", [&] { bridge->Call(builder, "append", AndroidType::Void(), {"x"}); },
         "java.lang.NoSuchMethodError: Ljava/lang/StringBuilder;.append(Ljava/lang/String;)V"},
        {"a missing field", [&] { bridge->GetStatic("java.lang.Integer", "NO_SUCH_FIELD", AndroidType::Int()); },
         "java.lang.NoSuchFieldError: NO_SUCH_FIELD"},
        {"a constructor that throws", [&] { bridge->NewObject("java.lang.StringBuilder", {-1}); },
         "java.lang.NegativeArraySizeException"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        // rfind from position 0 matches only at the start, so the message must begin with the
        // reason and may go on after it.
        EXPECT_EQ(bridge->LastError().rfind(c.reason, 0), 0u) << bridge->LastError();
        // An exception left pending by the failed call would spoil this one. Its success also
        // clears the last error.
        EXPECT_EQ(Static("java.lang.Integer", "parseInt", AndroidType::Int(), {"12"}).Integer(), 12);
        EXPECT_TRUE(bridge->LastError().empty()) << bridge->LastError();
    }
    // One warning for each of the six failures and none for the good calls between them.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[AndroidBridge]"), static_cast<int>(std::size(cases)));
}

TEST_F(JniAndroidBridgeTest, TheActivityAndEveryObjectAreHeldUntilTheirLastHandleGoes) {
    {
        const AndroidObject activity = bridge->CurrentActivity();
        ASSERT_FALSE(activity.IsNull()) << bridge->LastError();
        // The activity here is a plain java.lang.Object, whose toString is its class name, an @
        // and a hash that changes from run to run, so only the start is compared.
        EXPECT_EQ(bridge->Call(activity, "toString", AndroidType::String()).Text().rfind("java.lang.Object@", 0), 0u);
        const AndroidObject copy = activity;
        const AndroidObject builder = bridge->NewObject("java.lang.StringBuilder");
        // Three handles but two objects: copy shares the activity's reference.
        EXPECT_EQ(backend->LiveObjectCount(), 2u);
    }
    EXPECT_EQ(backend->LiveObjectCount(), 0u);
}

TEST_F(JniAndroidBridgeTest, ManyCallsLeaveNoLocalReferenceBehind) {
    // The game's thread never returns to Java: a reference left behind per call would pile up.
    for (int i = 0; i < 2000; ++i) {
        const AndroidObject builder = bridge->NewObject("java.lang.StringBuilder", {"share "});
        bridge->Call(builder, "append", builderType, {std::to_string(i)});
        // Appends the builder to itself, which doubles the text: for i = 7, "share 7" becomes
        // "share 7share 7".
        bridge->Call(builder, "append", builderType, {AndroidValue(builder).As("java.lang.CharSequence")});
        ASSERT_EQ(bridge->Call(builder, "toString", AndroidType::String()).Text(),
                  "share " + std::to_string(i) + "share " + std::to_string(i));
        bridge->GetStatic("java.io.File", "separator", AndroidType::String());
        bridge->CurrentActivity();
        // Sends the failing path through the loop as well, at i = 0, 100 and so on up to 1900,
        // which makes the 20 failures counted at the end.
        if (i % 100 == 0) Static("java.lang.Integer", "parseInt", AndroidType::Int(), {"not a number"});
    }
    // Each builder and each activity lost its last handle within its own round, so none is still
    // held.
    EXPECT_EQ(backend->LiveObjectCount(), 0u);
    EXPECT_EQ(bridge->FailureCount(), 20);
}
