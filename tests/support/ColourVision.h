#pragma once
// Colour measures for tests that judge what a person sees: WCAG relative luminance and contrast
// ratio, CIELAB lightness and colour difference (CIE 1976), and how a colour looks to a viewer
// with protanopia or deuteranopia (the severity-1.0 matrices of Machado, Oliveira and Fernandes,
// "A Physiologically-based Model for Simulation of Color Vision Deficiency", 2009, applied to
// linear RGB). Colours are sRGB channels in 0..1.

#include <array>

namespace testsupport {

using Srgb = std::array<float, 3>;
using Lab = std::array<float, 3>;  // L* (0..100), a*, b*

enum class Vision { Normal, Protanopia, Deuteranopia };

// sRGB channel to linear light.
float Linearise(float channel);
// WCAG 2 relative luminance, 0 (black) .. 1 (white).
float RelativeLuminance(const Srgb& colour);
Srgb FromBytes(int r, int g, int b);
// WCAG contrast ratio of two luminances, (lighter + 0.05) / (darker + 0.05): 1 .. 21.
float ContrastRatio(float luminanceA, float luminanceB);

// The colour as seen with `vision`, in CIELAB (D65 white).
Lab LabAsSeen(const Srgb& colour, Vision vision);
// CIE 1976 colour difference.
float DeltaE(const Lab& a, const Lab& b);

}  // namespace testsupport
