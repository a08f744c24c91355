#include "platform/physics/HullShrink.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr int kMaxPoints = 16;
constexpr int kMaxPlanes = 32;

struct Plane {
    glm::dvec3 n;  // outward unit normal
    double d;      // n . x = d on the plane
};

}  // namespace

bool ShrinkSimpleHull(const std::vector<Vec3>& points, float margin, float clampFraction, ShrunkHull& out) {
    // Distinct points, in double for the plane arithmetic.
    std::array<glm::dvec3, kMaxPoints> p;
    int count = 0;
    for (const Vec3& v : points) {
        const glm::dvec3 q(v);
        bool seen = false;
        for (int i = 0; i < count && !seen; ++i) seen = p[i] == q;
        if (seen) continue;
        if (count == kMaxPoints) return false;
        p[count++] = q;
    }
    if (count < 4) return false;

    glm::dvec3 lo = p[0], hi = p[0];
    for (int i = 1; i < count; ++i) {
        lo = glm::min(lo, p[i]);
        hi = glm::max(hi, p[i]);
    }
    const glm::dvec3 span = hi - lo;
    const double extent = std::max({span.x, span.y, span.z});
    if (extent <= 0.0) return false;
    const double reach = std::max({extent, glm::length(lo), glm::length(hi)});
    // Float corners that are meant to be coplanar stay within this of one plane.
    const double eps = 1e-5 * reach;

    // Every plane through three points with all points on one side carries a face of the hull.
    // The side test runs on the unnormalised normal; only faces found are normalised.
    std::array<Plane, kMaxPlanes> planes;
    int planeCount = 0;
    const auto onPlane = [&](const Plane& f, const glm::dvec3& q) { return std::fabs(glm::dot(f.n, q) - f.d) <= eps; };
    const double eps2 = eps * eps;
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            for (int k = j + 1; k < count; ++k) {
                glm::dvec3 n = glm::cross(p[j] - p[i], p[k] - p[i]);
                const double len2 = glm::dot(n, n);
                if (len2 <= 1e-18 * extent * extent * extent * extent) continue;  // collinear
                bool known = false;
                for (int f = 0; f < planeCount && !known; ++f) {
                    known = onPlane(planes[f], p[i]) && onPlane(planes[f], p[j]) && onPlane(planes[f], p[k]);
                }
                if (known) continue;
                const double d = glm::dot(n, p[i]);
                const double tol2 = eps2 * len2;  // eps, in units of the unnormalised normal, squared
                bool above = false, below = false;
                for (int m = 0; m < count && !(above && below); ++m) {
                    const double s = glm::dot(n, p[m]) - d;
                    if (s * s <= tol2) continue;
                    (s > 0.0 ? above : below) = true;
                }
                if (above && below) continue;  // points on both sides: not a face
                if (planeCount == kMaxPlanes) return false;
                const double sign = above ? -1.0 : 1.0;  // outward: away from the other points
                const double len = std::sqrt(len2);
                planes[planeCount++] = {n * (sign / len), d * (sign / len)};
            }
        }
    }
    if (planeCount < 4) return false;  // flat

    // Corners: points on three faces. Points on fewer lie inside a face or an edge and add nothing
    // to the hull; a corner on more than three would split when its faces move apart.
    std::array<std::array<int, 3>, kMaxPoints> cornerPlanes;
    int cornerCount = 0;
    glm::dvec3 centroid(0.0);
    for (int i = 0; i < count; ++i) {
        std::array<int, 3> on{};
        int degree = 0;
        for (int f = 0; f < planeCount; ++f) {
            if (std::fabs(glm::dot(planes[f].n, p[i]) - planes[f].d) > eps) continue;
            if (degree == 3) return false;
            on[degree++] = f;
        }
        if (degree < 3) continue;
        cornerPlanes[cornerCount++] = on;
        centroid += p[i];
    }
    if (cornerCount < 4) return false;
    centroid /= static_cast<double>(cornerCount);

    double inner = planes[0].d - glm::dot(planes[0].n, centroid);
    for (int f = 1; f < planeCount; ++f) inner = std::min(inner, planes[f].d - glm::dot(planes[f].n, centroid));
    if (inner <= 0.0) return false;
    const double shift = std::min<double>(std::max(margin, 0.0f), clampFraction * inner);

    out.corners.clear();
    out.corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int c = 0; c < cornerCount; ++c) {
        const Plane& a = planes[cornerPlanes[c][0]];
        const Plane& b = planes[cornerPlanes[c][1]];
        const Plane& e = planes[cornerPlanes[c][2]];
        const glm::dvec3 bc = glm::cross(b.n, e.n);
        const double det = glm::dot(a.n, bc);
        if (std::fabs(det) < 1e-9) return false;
        const glm::dvec3 x =
            ((a.d - shift) * bc + (b.d - shift) * glm::cross(e.n, a.n) + (e.d - shift) * glm::cross(a.n, b.n)) / det;
        // The shrunk corner must stay inside every moved face, or a face would vanish.
        for (int f = 0; f < planeCount; ++f) {
            if (glm::dot(planes[f].n, x) > planes[f].d - shift + eps) return false;
        }
        out.corners.emplace_back(x);
    }
    out.margin = static_cast<float>(shift);

    out.faces.Clear();
    std::array<Vec3, kMaxPoints> faceCorners;
    for (int f = 0; f < planeCount; ++f) {
        int n = 0;
        for (int c = 0; c < cornerCount; ++c) {
            const std::array<int, 3>& on = cornerPlanes[c];
            if (on[0] == f || on[1] == f || on[2] == f) faceCorners[n++] = out.corners[c];
        }
        out.faces.AddFace(Vec3(planes[f].n), static_cast<float>(planes[f].d - shift),
                          std::span<const Vec3>(faceCorners.data(), static_cast<std::size_t>(n)));
    }
    return true;
}

}  // namespace engine
