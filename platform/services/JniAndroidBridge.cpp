/*
 * Carries out bridge calls one at a time. Invoke gets the environment and opens a local frame;
 * InvokeInFrame finds the class and target, marshals the arguments, and either runs the
 * constructor or passes on to CallMethod or ReadStatic. Java objects leave as integer ids that
 * index the global references in objects_, and a later call hands such an id back as its target or
 * as an argument. JNI calls that can raise are followed by an exception check, and Failed clears
 * what is pending, since most JNI functions must not run with an exception outstanding.
 */
#include "platform/services/JniAndroidBridge.h"

#include <string>
#include <type_traits>

#include "platform/services/Utf16.h"

namespace engine {

namespace {

// Frees every local reference made while it lives.
class LocalFrame {
public:
    // PushLocalFrame returns 0 on success. The result is remembered so that the destructor does
    // not pop a frame which was never pushed.
    LocalFrame(JNIEnv* env, jint capacity) : env_(env), pushed_(env->PushLocalFrame(capacity) == 0) {}
    ~LocalFrame() {
        // The nullptr means no local reference is carried out to the outer frame. Whatever must
        // outlive the frame has to be copied or made global first, as ToUtf8 and Keep do.
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    // A copy would pop the same frame twice.
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool Pushed() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_;
};

// Copies the text as UTF-16 and converts it here, because JNI's own UTF functions use a modified
// UTF-8 that writes characters above U+FFFF as two encoded surrogates. `text` must not be null;
// the length counts UTF-16 units, not characters.
std::string ToUtf8(JNIEnv* env, jstring text) {
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return Utf16ToUtf8(units);
}

// The pending Java exception as text ("java.lang.NumberFormatException: For input string: ..."),
// cleared; empty when none is pending.
std::string TakeException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return {};
    jthrowable thrown = env->ExceptionOccurred();
    // Clearing has to come after ExceptionOccurred, which needs the exception pending, and before
    // FindClass, which must not run while it is. `thrown` stays usable because it is a reference
    // of its own.
    env->ExceptionClear();
    // Stays the answer when any step of the description below fails or toString returns null, so
    // the caller still learns that something was thrown.
    std::string text = "a Java exception was thrown";
    jclass throwable = env->FindClass("java/lang/Throwable");
    if (!env->ExceptionCheck() && throwable) {
        jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
        if (!env->ExceptionCheck() && toString) {
            auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
            if (!env->ExceptionCheck() && described) text = ToUtf8(env, described);
        }
    }
    env->ExceptionClear();  // whatever describing it raised
    return text;
}

// The call's failure: the pending exception's text, or `otherwise` when none is pending.
AndroidReply Failed(JNIEnv* env, const std::string& otherwise) {
    // Java's own text wins over `otherwise`: a missing field is normally reported as a
    // NoSuchFieldError with its message, and "no static field ..." appears only if nothing was
    // raised.
    std::string reason = TakeException(env);
    return AndroidReply::Failure(reason.empty() ? otherwise : reason);
}

}  // namespace

JniAndroidBridge::JniAndroidBridge(EnvSource env, ActivitySource activity)
    : env_(std::move(env)), activity_(std::move(activity)) {}

JniAndroidBridge::~JniAndroidBridge() {
    // An empty std::function throws when called, so env_ is tested before use. Global references
    // can only be deleted through an environment of the current thread.
    JNIEnv* env = env_ ? env_() : nullptr;
    if (!env) return;
    for (const auto& entry : objects_) env->DeleteGlobalRef(entry.second);
}

void JniAndroidBridge::Release(int id) {
    const auto found = objects_.find(id);
    // An id already released, or the 0 that stands for null, is not in the map and is ignored.
    if (found == objects_.end()) return;
    if (JNIEnv* env = env_ ? env_() : nullptr) env->DeleteGlobalRef(found->second);
    objects_.erase(found);
}

AndroidReply JniAndroidBridge::Invoke(const AndroidInvocation& call) {
    JNIEnv* env = env_ ? env_() : nullptr;
    if (!env) return AndroidReply::Failure("no Java environment on this thread");
    // Room for the class, the arguments' strings, the result and an exception's description.
    LocalFrame frame(env, static_cast<jint>(8 + call.args.size()));
    // A failed push leaves an OutOfMemoryError pending, which Failed turns into the reply. With
    // three arguments the frame asks for 11 slots, 8 plus one for each possible string.
    if (!frame.Pushed()) return Failed(env, "out of local references");
    // The reply holds plain values, copied text or an id, but no local reference, so it stays
    // valid when the frame is popped on return.
    return InvokeInFrame(env, call);
}

AndroidReply JniAndroidBridge::InvokeInFrame(JNIEnv* env, const AndroidInvocation& call) {
    using Kind = AndroidInvocation::Kind;
    // Handled first because it needs neither a class nor arguments. Each request makes a new id
    // with its own global reference, even for the same activity, and each id must be released.
    if (call.kind == Kind::CurrentActivity) {
        jobject activity = activity_ ? activity_(env) : nullptr;
        if (env->ExceptionCheck() || !activity) return Failed(env, "there is no current activity");
        return Keep(env, activity);
    }

    jobject target = nullptr;
    jclass cls = nullptr;
    if (call.kind == Kind::Call) {
        const auto found = objects_.find(call.target.Id());
        if (found == objects_.end()) return AndroidReply::Failure("the object " + call.target.Describe() + " is gone");
        target = found->second;
        // The object's runtime class is used for the lookup, so call.className plays no part in an
        // instance call.
        cls = env->GetObjectClass(target);
    } else {
        cls = env->FindClass(JniClassName(call.className).c_str());
        if (env->ExceptionCheck() || !cls) return Failed(env, "no class " + call.className);
    }

    std::vector<jvalue> args;
    std::string error;
    if (!Marshal(env, call.args, args, error)) return Failed(env, error);
    // argv points into args, which must therefore stay alive and unresized until the Java call has
    // returned.
    const jvalue* argv = args.empty() ? nullptr : args.data();

    switch (call.kind) {
        case Kind::GetStatic: {
            // This lookup can also run the class's static initialiser, so the exception found here
            // may come from Java code and not from a missing field.
            jfieldID field = env->GetStaticFieldID(cls, call.member.c_str(), call.signature.c_str());
            if (env->ExceptionCheck() || !field) return Failed(env, "no static field " + call.member);
            return ReadStatic(env, call, cls, field);
        }
        case Kind::NewObject: {
            // JNI looks up constructors as methods named "<init>".
            jmethodID init = env->GetMethodID(cls, "<init>", call.signature.c_str());
            if (env->ExceptionCheck() || !init) return Failed(env, "no constructor " + call.signature);
            jobject made = env->NewObjectA(cls, init, argv);
            if (env->ExceptionCheck()) return Failed(env, "the constructor failed");
            return Keep(env, made);
        }
        case Kind::Call:
        case Kind::CallStatic: return CallMethod(env, call, cls, target, argv);
        // Already answered at the top; listed so that the switch covers the kind.
        case Kind::CurrentActivity: break;
    }
    return AndroidReply::Failure("unknown call");
}

// Fills one jvalue per argument, in order. The C++ type held by the argument alone picks the union
// member, while Java reads the member its signature names, with no conversion between them: a
// 64-bit parameter needs a std::int64_t, not an int. The first argument that cannot be passed
// stops the loop with `error` set; strings made before it are freed with the caller's frame.
bool JniAndroidBridge::Marshal(JNIEnv* env, const std::vector<AndroidValue>& args, std::vector<jvalue>& out,
                               std::string& error) const {
    out.assign(args.size(), jvalue{});
    for (std::size_t i = 0; i < args.size(); ++i) {
        jvalue& slot = out[i];
        const bool ok = std::visit(
            [&](const auto& v) -> bool {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>) {
                    // An argument holding no value is passed as Java null.
                    slot.l = nullptr;
                } else if constexpr (std::is_same_v<V, bool>) {
                    slot.z = v ? JNI_TRUE : JNI_FALSE;
                } else if constexpr (std::is_same_v<V, int>) {
                    slot.i = static_cast<jint>(v);
                } else if constexpr (std::is_same_v<V, std::int64_t>) {
                    slot.j = static_cast<jlong>(v);
                } else if constexpr (std::is_same_v<V, float>) {
                    slot.f = static_cast<jfloat>(v);
                } else if constexpr (std::is_same_v<V, std::string>) {
                    // NewString takes UTF-16 with an explicit length, so characters above U+FFFF
                    // and embedded zeros pass unchanged; NewStringUTF would expect modified UTF-8
                    // ending at a zero byte.
                    const std::u16string units = Utf8ToUtf16(v);
                    slot.l = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
                    if (env->ExceptionCheck() || !slot.l) {
                        // Arguments are numbered from 1 in messages, so index 0 is reported as
                        // "argument 1".
                        error = "argument " + std::to_string(i + 1) + ": no memory for the text";
                        return false;
                    }
                } else {
                    // A null handle is a valid argument and must be caught before the lookup,
                    // which would report it as gone.
                    if (v.IsNull()) {
                        slot.l = nullptr;
                        return true;
                    }
                    const auto found = objects_.find(v.Id());
                    if (found == objects_.end()) {
                        error = "argument " + std::to_string(i + 1) + ": the object " + v.Describe() + " is gone";
                        return false;
                    }
                    // The stored global reference is passed as it is; no local reference is made,
                    // and objects_ keeps ownership.
                    slot.l = found->second;
                }
                return true;
            },
            args[i].Raw());
        if (!ok) return false;
    }
    return true;
}

AndroidReply JniAndroidBridge::Keep(JNIEnv* env, jobject local) {
    AndroidReply reply;
    // Null is a successful result, given as id 0. It takes no entry in objects_, so there is
    // nothing to release.
    if (!local) {
        reply.value = AndroidObjectRef{0};
        return reply;
    }
    // The local reference dies with the frame Invoke opened; only a global one can serve later
    // calls.
    jobject global = env->NewGlobalRef(local);
    if (env->ExceptionCheck() || !global) return Failed(env, "out of global references");
    // Ids count up instead of being taken from released ones, so a stale handle finds no entry and
    // does not reach a different object.
    const int id = nextId_++;
    objects_.emplace(id, global);
    reply.value = AndroidObjectRef{id};
    return reply;
}

AndroidReply JniAndroidBridge::CallMethod(JNIEnv* env, const AndroidInvocation& call, jclass cls, jobject target,
                                          const jvalue* args) {
    // Static calls go through cls and leave target null; instance calls need target, and cls only
    // for the lookup.
    const bool isStatic = call.kind == AndroidInvocation::Kind::CallStatic;
    jmethodID method = isStatic ? env->GetStaticMethodID(cls, call.member.c_str(), call.signature.c_str())
                                : env->GetMethodID(cls, call.member.c_str(), call.signature.c_str());
    if (env->ExceptionCheck() || !method) return Failed(env, "no method " + call.member + call.signature);

    AndroidReply reply;
    jobject object = nullptr;
    // JNI has a separate call function for each return type, so call.returns must agree with the
    // return type in call.signature.
    switch (call.returns.GetKind()) {
        case AndroidType::Kind::Void:
            isStatic ? env->CallStaticVoidMethodA(cls, method, args) : env->CallVoidMethodA(target, method, args);
            break;
        case AndroidType::Kind::Boolean:
            // Comparing with JNI_TRUE yields a real bool, where jboolean is an unsigned char.
            reply.value = (isStatic ? env->CallStaticBooleanMethodA(cls, method, args)
                                    : env->CallBooleanMethodA(target, method, args)) == JNI_TRUE;
            break;
        case AndroidType::Kind::Int:
            reply.value = static_cast<int>(isStatic ? env->CallStaticIntMethodA(cls, method, args)
                                                    : env->CallIntMethodA(target, method, args));
            break;
        case AndroidType::Kind::Long:
            reply.value = static_cast<std::int64_t>(isStatic ? env->CallStaticLongMethodA(cls, method, args)
                                                             : env->CallLongMethodA(target, method, args));
            break;
        case AndroidType::Kind::Float:
            reply.value = static_cast<float>(isStatic ? env->CallStaticFloatMethodA(cls, method, args)
                                                      : env->CallFloatMethodA(target, method, args));
            break;
        // A Java String is an object as well, so both use the object call and are told apart only
        // after the exception check.
        case AndroidType::Kind::String:
        case AndroidType::Kind::Object:
            object = isStatic ? env->CallStaticObjectMethodA(cls, method, args) : env->CallObjectMethodA(target, method, args);
            break;
    }
    // After a throw the returned value means nothing, so this check must come before Keep or
    // ToUtf8 touches `object`.
    if (env->ExceptionCheck()) return Failed(env, "the method failed");
    if (call.returns.GetKind() == AndroidType::Kind::Object) return Keep(env, object);
    // A null String skips the conversion, which needs a real string, and leaves reply.value as it
    // was constructed.
    if (call.returns.GetKind() == AndroidType::Kind::String && object) reply.value = ToUtf8(env, static_cast<jstring>(object));
    return reply;
}

// Mirrors CallMethod for a static field: read by type, check for an exception, then convert
// objects and strings. No target or arguments are involved.
AndroidReply JniAndroidBridge::ReadStatic(JNIEnv* env, const AndroidInvocation& call, jclass cls, jfieldID field) {
    AndroidReply reply;
    jobject object = nullptr;
    switch (call.returns.GetKind()) {
        case AndroidType::Kind::Void: return AndroidReply::Failure("a field cannot be void");
        case AndroidType::Kind::Boolean: reply.value = env->GetStaticBooleanField(cls, field) == JNI_TRUE; break;
        case AndroidType::Kind::Int: reply.value = static_cast<int>(env->GetStaticIntField(cls, field)); break;
        case AndroidType::Kind::Long: reply.value = static_cast<std::int64_t>(env->GetStaticLongField(cls, field)); break;
        case AndroidType::Kind::Float: reply.value = static_cast<float>(env->GetStaticFloatField(cls, field)); break;
        case AndroidType::Kind::String:
        case AndroidType::Kind::Object: object = env->GetStaticObjectField(cls, field); break;
    }
    if (env->ExceptionCheck()) return Failed(env, "reading the field failed");
    if (call.returns.GetKind() == AndroidType::Kind::Object) return Keep(env, object);
    if (call.returns.GetKind() == AndroidType::Kind::String && object) reply.value = ToUtf8(env, static_cast<jstring>(object));
    return reply;
}

}  // namespace engine
