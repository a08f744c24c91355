#pragma once
// Sources of the UI pass's shader, without their #version line (see ShaderPreamble). Each is valid
// GLSL 3.30 core and GLSL ES 3.00.

#include <string_view>

namespace engine::shaders {

// A UI quad: pixels to clip space; texture, tint, and the rounded corners' inputs passed on.
extern const std::string_view kUiVertex;
// The quad's texel times its tint, with rounded corners cut by their signed distance.
extern const std::string_view kUiFragment;

}  // namespace engine::shaders
