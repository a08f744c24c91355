/*
 * Holds the GLSL text of the render back end's 3D shaders as raw strings that are compiled at run
 * time. A vertex and a fragment string pair up through their in/out variables, whose names, types
 * and flat qualifiers have to agree, and the attribute locations have to match the vertex layouts
 * bound for drawing. The two fragment shaders that shade surfaces call ShadeSurface and read
 * uCameraPosition without declaring them, so they compile only behind kSurfaceShading.
 */
#include "platform/render/ShaderSources.h"

namespace engine::shaders {

// The normal goes through the inverse transpose of the model matrix, so it stays perpendicular to
// the surface under uneven scale: with scale (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0).
// Its length is not kept, and the model matrix has to be invertible. An instance's matrix arrives
// as four columns, one attribute each.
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

// uLightDirection is used as it comes, so it has to be unit length. Unlit returns before any light
// is read, and any uShading other than 1 or 2 shades as lit. In the glossy shading, a point facing
// the viewer gets 1.1 of the ambient and no rim; at facing 0.5 it gets 0.825 and a rim of 0.3 x
// 0.125 = 0.0375; on the outline 0.55 and the full 0.3. The final min caps highlights that add up
// past 1.
const std::string_view kSurfaceShading = R"glsl(
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uSpecular;
uniform float uShininess;
uniform int uShading;  // 0 lit, 1 unlit, 2 glossy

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
// dark ground.
vec3 ShadeGlossy(vec3 base, vec3 n, vec3 toLight, vec3 toEye) {
    float facing = clamp(dot(n, toEye), 0.0, 1.0);
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 colour = base * (uAmbient * mix(0.55, 1.1, facing) + uLightColor * diffuse);
    vec3 halfway = normalize(toLight + toEye);
    colour += uLightColor * (pow(max(dot(n, halfway), 0.0), uShininess) * uSpecular);
    colour += vec3(0.3) * pow(1.0 - facing, 3.0);
    return colour;
}

// The colour of a surface point of colour `base` with unit normal `n`, as uShading asks. Shared by
// every way of drawing a surface (a mesh, or a sphere worked out per pixel), so they shade alike.
vec3 ShadeSurface(vec3 base, vec3 n, vec3 worldPosition) {
    if (uShading == 1) return base;
    vec3 toLight = -uLightDirection;
    vec3 toEye = normalize(uCameraPosition - worldPosition);
    vec3 colour = uShading == 2 ? ShadeGlossy(base, n, toLight, toEye) : ShadeLit(base, n, toLight, toEye);
    return min(colour, vec3(1.0));
}
)glsl";

// Interpolating between vertices shortens the normal, hence the normalize before shading. The
// colour's own alpha is dropped: these surfaces are written opaque.
const std::string_view kSurfaceFragment = R"glsl(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vColor;

out vec4 fragColor;

void main() {
    fragColor = vec4(ShadeSurface(vColor.rgb, normalize(vNormal), vWorldPosition), 1.0);
}
)glsl";

// For r = 1 and d = 2 the half side is 2 / sqrt(3) = 1.155 plus the edge margin, where a half side
// of r would cut the outline off. The 1.001 margin also keeps the square root's argument above
// zero. Inside the sphere, every corner gets z = 2 with w = 1, beyond the clip volume, so the
// whole square is clipped. The helper axis switches when the line of sight is nearly vertical,
// since its cross product with a parallel vector would vanish.
const std::string_view kSphereImpostorVertex = R"glsl(
layout(location = 0) in vec3 aCorner;  // of the square x, y in -1..1
layout(location = 2) in vec4 aSphere;  // world centre, radius
layout(location = 3) in vec4 aColor;

uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform float uPixelSpan;  // world units a pixel spans at one unit from the camera

out vec3 vWorldPosition;  // on the square
flat out vec4 vSphere;
flat out vec4 vColor;

void main() {
    vSphere = aSphere;
    vColor = aColor;
    vec3 toCentre = aSphere.xyz - uCameraPosition;
    float d = length(toCentre);
    float r = aSphere.w;
    if (d <= r * 1.001) {  // the camera inside the sphere: nothing to draw
        vWorldPosition = aSphere.xyz;
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
        return;
    }
    // The square stands across the line of sight through the centre. The cone of sight lines
    // touching the sphere cuts that plane in a circle of radius d tan(a), sin(a) = r / d: the
    // outline under perspective, wider than r. Two pixels more leave room for the smoothed edge.
    vec3 axis = toCentre / d;
    vec3 helper = abs(axis.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vec3 right = normalize(cross(helper, axis));
    vec3 up = cross(axis, right);
    float halfSize = d * r / sqrt(d * d - r * r) + 2.0 * uPixelSpan * d;
    vec3 corner = aSphere.xyz + (right * aCorner.x + up * aCorner.y) * halfSize;
    vWorldPosition = corner;
    gl_Position = uViewProjection * vec4(corner, 1.0);
}
)glsl";

// Dividing by fwidth turns the distance into pixels: coverage is 0.5 on the outline, 1 from half a
// pixel inside and 0 from half a pixel outside. `along` is negative for a sphere ahead: from 5
// units away, straight at a sphere of radius 1, it is -5 and the hit lies at t = 5 - 1 = 4. The
// depth written is the hit's, not the flat square's, so spheres intersect each other and meshes
// correctly; the mapping assumes the default 0..1 depth range.
const std::string_view kSphereImpostorFragment = R"glsl(
in vec3 vWorldPosition;
flat in vec4 vSphere;
flat in vec4 vColor;

uniform mat4 uViewProjection;
uniform int uCoverageToAlpha;  // 1: alpha carries the pixel's coverage (alpha to coverage)

out vec4 fragColor;

void main() {
    vec3 ray = normalize(vWorldPosition - uCameraPosition);
    vec3 fromCentre = uCameraPosition - vSphere.xyz;
    float r = vSphere.w;
    float along = dot(fromCentre, ray);
    float missSquared = max(dot(fromCentre, fromCentre) - along * along, 0.0);  // ray to centre, squared
    // How far the sight line passes outside the outline, in pixels: the coverage of this pixel.
    float outside = sqrt(missSquared) - r;
    float coverage = clamp(0.5 - outside / max(fwidth(outside), 1e-7), 0.0, 1.0);
    if (coverage < (uCoverageToAlpha == 1 ? 1.0 / 255.0 : 0.5)) discard;

    // The nearer hit of the sight line; just outside the outline, the outline point beside it.
    float t = -along - sqrt(max(r * r - missSquared, 0.0));
    vec3 hit = uCameraPosition + ray * t;
    vec3 n = normalize(hit - vSphere.xyz);
    vec4 clip = uViewProjection * vec4(hit, 1.0);
    gl_FragDepth = clamp(0.5 * clip.z / clip.w + 0.5, 0.0, 1.0);
    fragColor = vec4(ShadeSurface(vColor.rgb, n, hit), uCoverageToAlpha == 1 ? coverage : 1.0);
}
)glsl";

// uFlatten works on world positions, so it has to come after the model matrix and before the view
// projection. vDisc keeps the untransformed x and y, so the rim of a unit disc stays at length 1
// however the blob is scaled. Only the alpha of the colour is used, as the darkness.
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

// A blob is at full darkness out to 0.15 of its radius and reaches zero at the rim. Squaring the
// fade softens the outer part: at 0.575, halfway, fade is 0.5, so a darkness of 0.4 drops to 0.1.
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

// Needs no vertex buffer, just a draw of three vertices. With z equal to w the sky lands at depth
// 1, the far plane, so a strict less-than test against a depth buffer cleared to 1 would reject
// it.
const std::string_view kSkyVertex = R"glsl(
out vec2 vNdc;

void main() {
    // (-1,-1), (3,-1), (-1,3): one triangle covering the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)glsl";

// Leaving the camera's position out of the matrix keeps the sky from shifting as the camera moves.
// With uRotation = 90, a look along +x samples the sky at +z, where the glow is. The gradient runs
// from uBottom at dir.y = -0.15 to uTop at 0.85. The bands repeat a whole number of times, 6, so
// they join without a seam where atan wraps.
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
