/*
 * Turns sRGB colours into numbers that tests can compare. Channels are first made linear, since
 * luminance weights, vision matrices and the XYZ conversion hold only for linear light. LabAsSeen
 * then applies the viewer's matrix, converts to XYZ and on to Lab, where DeltaE measures distance;
 * ContrastRatio instead takes two results of RelativeLuminance.
 */
#include "tests/support/ColourVision.h"

#include <algorithm>
#include <cmath>

namespace testsupport {

namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Machado et al. 2009, severity 1.0, on linear RGB.
constexpr Matrix kProtanopia{{{0.152286f, 1.052583f, -0.204868f},
                              {0.114503f, 0.786281f, 0.099216f},
                              {-0.003882f, -0.048116f, 1.051998f}}};
// Each row sums to about 1 (0.367322 + 0.860646 - 0.227968 = 1), so greys and white look
// unchanged.
constexpr Matrix kDeuteranopia{{{0.367322f, 0.860646f, -0.227968f},
                                {0.280085f, 0.672501f, 0.047413f},
                                {-0.011820f, 0.042940f, 0.968881f}}};

// Cube root, with a straight line near black; both give 6/29 where they meet, so there is no jump.
float LabCurve(float t) {
    constexpr float d = 6.0f / 29.0f;
    return t > d * d * d ? std::cbrt(t) : t / (3.0f * d * d) + 4.0f / 29.0f;
}

}  // namespace

float Linearise(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

float RelativeLuminance(const Srgb& c) {
    return 0.2126f * Linearise(c[0]) + 0.7152f * Linearise(c[1]) + 0.0722f * Linearise(c[2]);
}

Srgb FromBytes(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f};
}

// Argument order doesn't matter: white and black give 1.05 / 0.05 = 21 either way.
float ContrastRatio(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

Lab LabAsSeen(const Srgb& colour, Vision vision) {
    std::array<float, 3> rgb{Linearise(colour[0]), Linearise(colour[1]), Linearise(colour[2])};
    if (vision != Vision::Normal) {
        const Matrix& m = vision == Vision::Protanopia ? kProtanopia : kDeuteranopia;
        std::array<float, 3> seen{};
        for (std::size_t i = 0; i < 3; ++i) {
            // The matrices can leave the displayable range: pure green gives 1.052583 in the first
            // protanopia row and is cut to 1.
            seen[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0f, 1.0f);
        }
        rgb = seen;
    }
    const float x = 0.4124f * rgb[0] + 0.3576f * rgb[1] + 0.1805f * rgb[2];
    const float y = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
    const float z = 0.0193f * rgb[0] + 0.1192f * rgb[1] + 0.9505f * rgb[2];
    const float fx = LabCurve(x / 0.95047f), fy = LabCurve(y), fz = LabCurve(z / 1.08883f);
    return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

float DeltaE(const Lab& a, const Lab& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

}  // namespace testsupport
