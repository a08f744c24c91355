/*
 * Finds the gaps in a maze's outer wall by walking its line in small steps and testing the sample
 * points against the wall pieces. Uncovered neighbours are gathered into runs, and a run that is
 * wide enough becomes an opening with a middle point, an outward direction and a width. The walk
 * begins on a covered sample, and the runs are put back into outline order at the end.
 */
#include "level/ExitOpenings.h"

#include <algorithm>
#include <cmath>

namespace Quarrytone::Tumblewick {

using engine::Vec2;

namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

struct Sample {
    Vec2 point;
    Vec2 normal;
    bool covered = false;
};

// Points every `step` along the closed outline, each with its edge's outward normal.
std::vector<Sample> SampleOutline(const std::vector<Vec2>& outline, float step) {
    std::vector<Sample> samples;
    float carry = 0.0f;  // how far into the next edge the next sample lies
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i];
        const Vec2 b = outline[(i + 1) % outline.size()];
        const float length = glm::length(b - a);
        // A repeated corner has no direction to divide out; skipping it leaves carry as it was.
        if (length <= 0.0f) continue;
        const Vec2 along = (b - a) / length;
        // Turning the edge direction to its right points outward only because the outline runs
        // counter-clockwise.
        const Vec2 normal(along.y, -along.x);
        float s = carry;
        for (; s < length; s += step) samples.push_back({a + along * s, normal});
        // Keeps the spacing even across corners, which the widths rely on. With step 1 and an edge
        // of 2.5 the samples lie at 0, 1 and 2, and the next edge starts at 0.5.
        carry = s - length;
    }
    return samples;
}

struct Box {
    Vec2 min, max;
};

Box BoxOf(const WallCorners& c) {
    Box box{Vec2(c[0]), Vec2(c[0])};
    for (int k = 1; k < 4; ++k) {
        box.min = glm::min(box.min, Vec2(c[static_cast<std::size_t>(k)]));
        box.max = glm::max(box.max, Vec2(c[static_cast<std::size_t>(k)]));
    }
    return box;
}

}  // namespace

bool ExitOpenings::Covers(const WallCorners& wall, Vec2 point) {
    constexpr float kTolerance = 1e-4f;
    // A point inside a convex shape lies on the same side of all four edges, so only mixed signs
    // put it outside. This holds for either winding of the corners.
    bool anyPositive = false, anyNegative = false;
    for (std::size_t k = 0; k < 4; ++k) {
        const Vec2 a(wall[k]);
        const Vec2 b(wall[(k + 1) % 4]);
        const Vec2 edge = b - a;
        // Dividing by the edge length makes this a distance, so the tolerance means the same for
        // long and short edges. An edge of length zero gives 0 and sets neither flag.
        const float side = Cross(edge, point - a) / std::max(glm::length(edge), 1e-6f);
        if (side > kTolerance) anyPositive = true;
        if (side < -kTolerance) anyNegative = true;
    }
    return !(anyPositive && anyNegative);
}

std::vector<ExitOpening> ExitOpenings::Find(const std::vector<Vec2>& outline, const std::vector<WallCorners>& walls,
                                            float step, float minWidth) {
    std::vector<ExitOpening> openings;
    if (outline.size() < 3 || step <= 0.0f) return openings;
    std::vector<Sample> samples = SampleOutline(outline, step);
    std::vector<Box> boxes;
    boxes.reserve(walls.size());
    for (const WallCorners& wall : walls) boxes.push_back(BoxOf(wall));
    for (Sample& sample : samples) {
        for (std::size_t w = 0; w < walls.size() && !sample.covered; ++w) {
            const Box& box = boxes[w];
            const Vec2 p = sample.point;
            // A cheap test that spares most pieces the edge test; its margin is wider than the
            // tolerance in Covers, so points on an edge still get there.
            if (p.x < box.min.x - 1e-3f || p.x > box.max.x + 1e-3f || p.y < box.min.y - 1e-3f || p.y > box.max.y + 1e-3f) {
                continue;
            }
            sample.covered = Covers(walls[w], p);
        }
    }

    const std::size_t n = samples.size();
    const auto firstCovered = std::find_if(samples.begin(), samples.end(), [](const Sample& s) { return s.covered; });
    if (firstCovered == samples.end()) {
        // No wall on the line at all: the whole outline is open, one opening around it.
        ExitOpening all;
        for (const Sample& s : samples) {
            all.path.push_back(s.point);
            all.normals.push_back(s.normal);
        }
        all.width = step * static_cast<float>(n);
        all.centre = all.path[n / 2];
        all.outward = all.normals[n / 2];
        openings.push_back(std::move(all));
        return openings;
    }
    // Walk once around from a covered sample, so an opening across the first corner stays whole;
    // each opening is kept with the index of its first sample, for the order.
    const std::size_t start = static_cast<std::size_t>(firstCovered - samples.begin());
    std::vector<std::pair<std::size_t, ExitOpening>> found;
    ExitOpening current;
    std::size_t currentStart = 0;
    const auto finish = [&] {
        if (current.path.empty()) return;
        // A sample stands for one step of line: at step 0.05, three samples make 0.15 and fall
        // below a minWidth of 0.2, while five make 0.25 and stay.
        current.width = step * static_cast<float>(current.path.size());
        if (current.width >= minWidth) {
            const std::size_t middle = current.path.size() / 2;
            current.centre = current.path[middle];
            Vec2 sum(0.0f);
            for (const Vec2& normal : current.normals) sum += normal;
            // The summed normals give the mean direction of an opening that bends; if they cancel
            // out, the middle sample's normal is used instead.
            current.outward = glm::length(sum) > 0.0f ? glm::normalize(sum) : current.normals[middle];
            found.emplace_back(currentStart, std::move(current));
        }
        // Starts the next run empty, also after a run that was too narrow to keep.
        current = ExitOpening{};
    };
    // The last step, k = n, comes back to the covered start sample and so closes a run that
    // reaches up to it.
    for (std::size_t k = 1; k <= n; ++k) {
        const std::size_t index = (start + k) % n;
        const Sample& s = samples[index];
        if (s.covered) {
            finish();
            continue;
        }
        if (current.path.empty()) currentStart = index;
        current.path.push_back(s.point);
        current.normals.push_back(s.normal);
    }
    finish();
    // The walk may start in mid-outline: from sample 10 it meets a run at 20 before one at 3. An
    // opening across the first corner has a high first index and so comes last.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& entry : found) openings.push_back(std::move(entry.second));
    return openings;
}

}  // namespace Quarrytone::Tumblewick
