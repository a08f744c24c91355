#include "platform/ui/UIShaderSources.h"

namespace engine::shaders {

const std::string_view kUiVertex = R"glsl(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalfSize;
layout(location = 5) in float aRadius;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vHalfSize;
out float vRadius;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vRadius = aRadius;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)glsl";

// Rounded rectangle by signed distance: coverage is the distance to the edge in pixels, so the
// edge is anti-aliased over one pixel at any size.
const std::string_view kUiFragment = R"glsl(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalfSize;
in float vRadius;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 color = texture(uTexture, vUv) * vColor;
    if (vRadius >= 0.0) {
        float r = min(vRadius, min(vHalfSize.x, vHalfSize.y));
        vec2 q = abs(vLocal) - vHalfSize + vec2(r);
        float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
        color.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = color;
}
)glsl";

}  // namespace engine::shaders
