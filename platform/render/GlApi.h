#pragma once
// The OpenGL API the renderer, the UI and the window are written against: on Android, OpenGL ES 3.0
// from the NDK; elsewhere epoxy, which loads the desktop's OpenGL 3.3 core (or GLES) functions at
// run time. Code that needs more than GLES 3.0 keeps it behind a desktop-only branch.

#if defined(__ANDROID__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// Whether this build asks for an OpenGL ES 3.0 context (and GLSL ES 3.00 shaders): always on
// Android, and on the desktop when built with TW_GLES (CMake option), so the phone's GL path runs
// under Mesa in CI. Otherwise OpenGL 3.3 core with GLSL 3.30.
#if defined(__ANDROID__) || defined(TW_GLES)
inline constexpr bool kGlesBuild = true;
#else
inline constexpr bool kGlesBuild = false;
#endif

}  // namespace engine
