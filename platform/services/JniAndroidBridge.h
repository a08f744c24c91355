#pragma once
// The Android bridge's back end over JNI, for the phone build. It finds classes, fields, methods
// and constructors by the signatures the bridge marshalled, passes texts as UTF-16, keeps each
// object it hands out as a global reference until the bridge releases it, turns a Java exception
// into the call's failure (cleared, so the next call runs), and frees every local reference a
// call makes before it returns: the game's thread never returns to Java, which would otherwise
// free them, and Android's local reference table is small.
// Written against <jni.h> alone: the JNI environment and the activity come from the caller (SDL
// on a phone), so the same code runs in a desktop JVM in the tests. Main thread only.

#include <jni.h>

#include <functional>
#include <unordered_map>

#include "platform/services/AndroidBridgeBackend.h"

namespace engine {

class JniAndroidBridge : public AndroidBridgeBackend {
public:
    // The calling thread's JNI environment, or nullptr.
    using EnvSource = std::function<JNIEnv*()>;
    // A local reference to the app's current activity (freed with the call's other local
    // references), or nullptr.
    using ActivitySource = std::function<jobject(JNIEnv*)>;

    JniAndroidBridge(EnvSource env, ActivitySource activity);
    ~JniAndroidBridge() override;
    JniAndroidBridge(const JniAndroidBridge&) = delete;
    JniAndroidBridge& operator=(const JniAndroidBridge&) = delete;

    AndroidReply Invoke(const AndroidInvocation& call) override;
    void Release(int id) override;

    // Global references held for handles not yet released.
    std::size_t LiveObjectCount() const { return objects_.size(); }

private:
    AndroidReply InvokeInFrame(JNIEnv* env, const AndroidInvocation& call);
    // Keeps `local` as a global reference under a new id (0 for null).
    AndroidReply Keep(JNIEnv* env, jobject local);
    AndroidReply CallMethod(JNIEnv* env, const AndroidInvocation& call, jclass cls, jobject target, const jvalue* args);
    AndroidReply ReadStatic(JNIEnv* env, const AndroidInvocation& call, jclass cls, jfieldID field);
    bool Marshal(JNIEnv* env, const std::vector<AndroidValue>& args, std::vector<jvalue>& out, std::string& error) const;

    EnvSource env_;
    ActivitySource activity_;
    std::unordered_map<int, jobject> objects_;
    int nextId_ = 1;
};

}  // namespace engine
