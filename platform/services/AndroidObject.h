#pragma once
// A handle to an object on the Java side of the Android bridge. Copies share the one reference;
// when the last copy goes, the back end that made it is told to release it (a JNI global
// reference is a bounded resource, and the game's thread never returns to Java to free them).
// A default handle is Java's null. Main thread only.

#include <memory>
#include <string>

namespace engine {

class AndroidBridgeBackend;

class AndroidObject {
public:
    AndroidObject() = default;
    // Object `id` of `owner` (0: null, no handle), of the Java class `className`. The owner
    // releases it when the last copy goes, if the owner is still alive then.
    AndroidObject(int id, std::string className, std::weak_ptr<AndroidBridgeBackend> owner);

    bool IsNull() const { return !handle_; }
    // The back end's id for the object; 0 for null.
    int Id() const;
    // The Java class the handle was made as; empty for null.
    const std::string& ClassName() const;
    // "android.content.Intent#3", or "null"; for logs.
    std::string Describe() const;

    // Handles are equal when they name the same back-end object (all nulls are equal).
    friend bool operator==(const AndroidObject& a, const AndroidObject& b) { return a.Id() == b.Id(); }

private:
    struct Handle;
    std::shared_ptr<const Handle> handle_;
};

}  // namespace engine
