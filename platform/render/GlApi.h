#pragma once
// The OpenGL API the renderer, the UI and the window are written against: on Android, OpenGL ES 3.0
// from the NDK; elsewhere epoxy, which loads the desktop's OpenGL 3.3 core (or GLES) functions at
// run time. Code that needs more than GLES 3.0 keeps it behind a desktop-only branch.

#if defined(__ANDROID__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
