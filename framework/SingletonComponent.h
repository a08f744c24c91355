#pragma once
// Base of a component of which a scene holds one, reachable from anywhere through Instance().
// The object is placed in the scene like any component; this class records which one is "the"
// instance, finds it in the scene when asked before it recorded itself, and warns about a second.
// A recorded instance whose node was destroyed counts as none.

#include <string>

#include "framework/TypeName.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace Quarrytone {

template <class T>
class SingletonComponent : public engine::Component {
public:
    // The recorded instance, looked up among the active components of the running scene when none
    // is recorded; a warning and nullptr when there is none.
    static T* Instance() {
        if (!instance_) {
            if (engine::Engine* running = engine::Engine::Current()) {
                instance_ = engine::Ref<T>(running->GetScene().template FindFirstActive<T>());
            }
        }
        if (!instance_) {
            engine::Log::Warning("[SingletonComponent] Returning null instance for component of type " +
                                 TypeNameOf<T>() + ".");
        }
        return instance_.Get();
    }

    // True when an instance is recorded and alive; never searches, never logs.
    static bool Exists() { return static_cast<bool>(instance_); }

    // Records this component as the instance unless another live one is recorded.
    bool SetInstance() {
        T* own = GetNode()->template GetComponent<T>();
        if (instance_ && instance_.Get() != own) {
            engine::Log::Warning("[SingletonComponent] Instance already set for type " + TypeNameOf<T>());
            return false;
        }
        instance_ = engine::Ref<T>(own);
        return true;
    }

    // Creation step; derived classes run this first.
    void Awake() override { SetInstance(); }

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace Quarrytone
