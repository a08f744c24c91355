/*
 * Holds the GLSL text of three vertex and fragment pairs: surfaces, shadows and a sky. The surface
 * and shadow vertex stages share the slots for position, instance matrix and colour, so one buffer
 * layout can feed both. A vertex stage's outputs meet its fragment stage's inputs by name, so
 * rename both together; a slip passes the C++ compiler and shows only when the shaders are built.
 */
#include "platform/render/ShaderSources.h"

namespace engine::shaders {

// Normals go through the inverse transpose to stay perpendicular under uneven scale: with x
// doubled, (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the edge (1, -1, 0), now (2,
// -1, 0). A zero scale on an axis would leave no inverse.
const std::string_view kSurfaceVertex = R"glsl(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
#ifdef INSTANCED
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
#else
uniform mat4 uModel;
uniform vec4 uColor;
#endif
uniform mat4 uViewProjection;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vColor;

void main() {
#ifdef INSTANCED
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vColor = aColor;
#else
    mat4 model = uModel;
    vColor = uColor;
#endif
    vec4 world = model * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    gl_Position = uViewProjection * world;
}
)glsl";

// uLightDirection must arrive at unit length, while the normal is normalised per pixel because
// interpolation shortens it. In ShadeGlossy, facing 1 gives ambient x 1.1 and no rim, facing 0
// gives ambient x 0.55 and the full 0.3 rim. Keep uShininess above 0, since GLSL leaves pow(0, 0)
// undefined.
const std::string_view kSurfaceFragment = R"glsl(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vColor;

uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uSpecular;
uniform float uShininess;
uniform int uShading;  // 0 lit, 1 unlit, 2 glossy

out vec4 fragColor;

// Matte: ambient plus Lambert diffuse, with an optional white highlight.
vec3 ShadeLit(vec3 base, vec3 n, vec3 toLight, vec3 toEye) {
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 colour = base * (uAmbient + uLightColor * diffuse);
    if (uSpecular > 0.0) {
        vec3 halfway = normalize(toLight + toEye);
        colour += uLightColor * (pow(max(dot(n, halfway), 0.0), uShininess) * uSpecular);
    }
    return colour;
}

// A polished ball: its colour kept strong where it faces the viewer, ambient falling off toward
// the outline so the round shape reads, a tight highlight and a pale rim that lifts it off a
// dark ground. Kept apart so that any way of drawing a ball (a mesh or a screen-facing quad that
// works out its own normal) shades it the same.
vec3 ShadeGlossy(vec3 base, vec3 n, vec3 toLight, vec3 toEye) {
    float facing = clamp(dot(n, toEye), 0.0, 1.0);
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 colour = base * (uAmbient * mix(0.55, 1.1, facing) + uLightColor * diffuse);
    vec3 halfway = normalize(toLight + toEye);
    colour += uLightColor * (pow(max(dot(n, halfway), 0.0), uShininess) * uSpecular);
    colour += vec3(0.3) * pow(1.0 - facing, 3.0);
    return colour;
}

void main() {
    vec3 base = vColor.rgb;
    if (uShading == 1) {
        fragColor = vec4(base, 1.0);
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 toLight = -uLightDirection;
    vec3 toEye = normalize(uCameraPosition - vWorldPosition);
    vec3 colour = uShading == 2 ? ShadeGlossy(base, n, toLight, toEye) : ShadeLit(base, n, toLight, toEye);
    fragColor = vec4(min(colour, vec3(1.0)), 1.0);
}
)glsl";

// uFlatten works on world positions, so it comes after the model matrix and before the camera. The
// instanced form applies it too and needs a value there, such as the identity for discs already on
// their plane.
const std::string_view kShadowVertex = R"glsl(
layout(location = 0) in vec3 aPosition;
#ifdef INSTANCED
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
#else
uniform mat4 uModel;
uniform vec4 uColor;
#endif
uniform mat4 uFlatten;
uniform mat4 uViewProjection;

out vec2 vDisc;
out float vDarkness;

void main() {
#ifdef INSTANCED
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vDarkness = aColor.a;
#else
    mat4 model = uModel;
    vDarkness = uColor.a;
#endif
    vDisc = aPosition.xy;
    gl_Position = uViewProjection * (uFlatten * (model * vec4(aPosition, 1.0)));
}
)glsl";

// A blob is at full darkness up to 0.15 of its radius and gone at 1. Halfway, at 0.575, fade is
// 0.5 and its square leaves a quarter of the darkness.
const std::string_view kShadowFragment = R"glsl(
in vec2 vDisc;
in float vDarkness;

uniform int uBlob;  // 1: a round blob fading from its centre to its rim; 0: an even shadow

out vec4 fragColor;

void main() {
    float darkness = vDarkness;
    if (uBlob == 1) {
        float fade = 1.0 - smoothstep(0.15, 1.0, length(vDisc));
        darkness *= fade * fade;
    }
    // Blended as destination x (1 - alpha): the shadow takes that share of the light away.
    fragColor = vec4(0.0, 0.0, 0.0, darkness);
}
)glsl";

// Needs a draw of three vertices and no attributes. With z equal to w the depth is 1, the far
// plane, so a GL_LESS test against a buffer cleared to 1 would reject the sky.
const std::string_view kSkyVertex = R"glsl(
out vec2 vNdc;

void main() {
    // (-1,-1), (3,-1), (-1,3): one triangle covering the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)glsl";

// The gradient is uBottom up to dir.y -0.15, an even mix at 0.35 and uTop from 0.85. The azimuth
// factor must stay a whole number, or the bands would break where atan jumps from pi to -pi; they
// fade out toward straight up and down.
const std::string_view kSkyFragment = R"glsl(
in vec2 vNdc;

uniform mat4 uInverseViewProjection;  // of the camera's rotation only
uniform vec3 uTop;
uniform vec3 uBottom;
uniform float uRotation;  // degrees about the vertical axis

out vec4 fragColor;

void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w);
    // Turning the sky by +r is looking at it through a turn of -r.
    float r = radians(-uRotation);
    float c = cos(r);
    float s = sin(r);
    dir = vec3(c * dir.x + s * dir.z, dir.y, -s * dir.x + c * dir.z);

    float t = smoothstep(-0.15, 0.85, dir.y);
    vec3 colour = mix(uBottom, uTop, t);
    // A soft glow low over the horizon, and faint bands around the sky, so that turning shows.
    vec3 glowDir = normalize(vec3(0.0, 0.2, 1.0));
    float glow = pow(max(dot(dir, glowDir), 0.0), 10.0);
    colour = mix(colour, vec3(1.0, 0.97, 0.9), glow * 0.45);
    float azimuth = atan(dir.x, dir.z);
    colour *= 1.0 + 0.04 * sin(azimuth * 6.0) * (1.0 - abs(dir.y));
    fragColor = vec4(colour, 1.0);
}
)glsl";

}  // namespace engine::shaders
