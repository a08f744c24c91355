#include "platform/services/PlatformServices.h"

#if defined(__ANDROID__)
#include <SDL_system.h>
#include <jni.h>

#include <memory>

#include "platform/services/AndroidServices.h"
#include "platform/services/JniAndroidBridge.h"
#else
#include "platform/services/DesktopServices.h"
#endif

namespace engine {

void AddPlatformServices(Engine& engine) {
#if defined(__ANDROID__)
    // SDL's activity started the game's thread from Java; SDL hands out its JNI environment and
    // the activity (a local reference, which the back end releases).
    AddAndroidServices(engine, std::make_unique<JniAndroidBridge>(
                                   [] { return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()); },
                                   [](JNIEnv*) { return static_cast<jobject>(SDL_AndroidGetActivity()); }));
#else
    AddDesktopServices(engine);
#endif
}

}  // namespace engine
