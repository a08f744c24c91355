#pragma once
// The one place that chooses the platform services at build time: the Android forms over JNI in
// an Android build, the desktop forms everywhere else. Each service is then reachable through its
// Of(engine).

namespace engine {

class Engine;

enum class ServicePlatform { Desktop, Android };

// What AddPlatformServices adds in this build.
#if defined(__ANDROID__)
inline constexpr ServicePlatform kServicePlatform = ServicePlatform::Android;
#else
inline constexpr ServicePlatform kServicePlatform = ServicePlatform::Desktop;
#endif

void AddPlatformServices(Engine& engine);

}  // namespace engine
