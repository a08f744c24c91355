/*
 * Turns a set of convex wall outlines into a grid of path lengths to the outside, and answers
 * steering queries by walking down that grid. Build makes the hulls, marks blocked cells, then
 * runs two shortest-path searches: one from the outside through free cells, one from the reached
 * cells into those left over. The first fills `distance_`, the second fills `escape_` and
 * completes `distance_`. The queries only read these arrays, and go through CellIndex to find
 * their cell. Without a successful Build, CellIndex gives -1 and each query answers as if the
 * point were outside.
 */
#include "autoplay/MazeFlowField.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

namespace autoplay {

using engine::Vec2;

namespace {

// Marks a cell no search has reached yet. As the largest value it loses every `<` comparison, so
// the first path to arrive replaces it.
constexpr std::uint32_t kUnset = std::numeric_limits<std::uint32_t>::max();
// A grid larger than this (about 160 x 160 units at 0.05) means the outlines are not a maze.
constexpr std::size_t kMaxCells = 10'000'000;

// Positive when `b` points counter-clockwise of `a`; the hull and inside tests both rely on this
// sign.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// The x range [lo, hi] where the horizontal line at `y` crosses a convex polygon; false if it misses.
bool RowSpan(std::span<const Vec2> hull, float y, float& lo, float& hi) {
    // Starting with lo above hi makes a row without crossings fail the final `lo <= hi`.
    lo = std::numeric_limits<float>::max();
    hi = std::numeric_limits<float>::lowest();
    const std::size_t n = hull.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = hull[i];
        const Vec2 b = hull[(i + 1) % n];
        // A vertex exactly on the row counts as not above it, so horizontal edges are skipped and
        // the division below never has a zero divisor. For the edge (0,0) to (4,2) and y = 1, x is
        // 0 + 1 * 4 / 2 = 2.
        if ((a.y > y) == (b.y > y)) continue;  // the edge does not cross the row
        const float x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    return lo <= hi;
}

}  // namespace

std::vector<Vec2> MazeFlowField::ConvexHull(std::vector<Vec2> points) {
    // Monotone chain.
    std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // `unique` removes only adjacent duplicates, hence the sort first; the size test then counts
    // distinct points.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    std::vector<Vec2> hull(2 * points.size());
    std::size_t k = 0;
    // Lower chain, left to right. Popping on a cross product of zero also drops collinear points:
    // (1,0) goes once (2,0) follows (0,0).
    for (const Vec2& p : points) {
        while (k >= 2 && Cross(hull[k - 1] - hull[k - 2], p - hull[k - 2]) <= 0.0f) --k;
        hull[k++] = p;
    }
    // Upper chain, right to left, starting at the second-last point because the last already ends
    // the lower chain. `lower` keeps the pops from eating into that chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        const Vec2 p = points[i];
        while (k >= lower && Cross(hull[k - 1] - hull[k - 2], p - hull[k - 2]) <= 0.0f) --k;
        hull[k++] = p;
    }
    // The upper chain ends on the starting point again, so the repeat is dropped. Collinear input
    // is left with just its two end points.
    hull.resize(k - 1);
    return hull;
}

float MazeFlowField::DistanceToConvex(std::span<const Vec2> hull, Vec2 p) {
    const std::size_t n = hull.size();
    if (n == 0) return std::numeric_limits<float>::max();
    // One or two points enclose nothing, so the result is then the distance to a point or segment.
    bool inside = n >= 3;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = hull[i];
        const Vec2 b = hull[(i + 1) % n];
        const Vec2 ab = b - a;
        // The interior lies left of every counter-clockwise edge, so one edge with `p` on its
        // right rules it out. A clockwise hull would break this test.
        if (Cross(ab, p - a) < 0.0f) inside = false;
        const float len2 = glm::dot(ab, ab);
        // Clamping keeps the nearest point on the segment itself; a zero-length edge uses its
        // start instead of dividing by zero.
        const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return inside ? 0.0f : best;
}

void MazeFlowField::Clear() {
    // A zero width is what makes Valid() false, which keeps queries away from the emptied arrays.
    width_ = height_ = 0;
    distance_.clear();
    escape_.clear();
    hull_.clear();
    blockedCount_ = sealedCount_ = 0;
}

bool MazeFlowField::Build(std::span<const Outline> outlines, float clearance, float cellSize) {
    Clear();
    // The negated test rejects NaN as well. Clear() has already run, so a failed Build leaves no
    // earlier field behind.
    if (!(cellSize > 0.0f)) return false;
    clearance = std::max(clearance, 0.0f);

    std::vector<std::vector<Vec2>> hulls;
    std::vector<Vec2> all;
    for (const Outline& outline : outlines) {
        std::vector<Vec2> hull = ConvexHull(outline);
        // An outline without area is skipped, not treated as a thin wall.
        if (hull.size() < 3) continue;
        all.insert(all.end(), hull.begin(), hull.end());
        hulls.push_back(std::move(hull));
    }
    if (hulls.empty()) return false;
    std::vector<Vec2> outer = ConvexHull(all);
    if (outer.size() < 3) return false;

    Vec2 lo(std::numeric_limits<float>::max());
    Vec2 hi(std::numeric_limits<float>::lowest());
    for (const Vec2& p : outer) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Room for a ring of free outside cells all round, past the grown outer walls.
    const float margin = clearance + 3.0f * cellSize;
    // With clearance 0.2 and cells of 0.05 the margin is 0.35, about three cell widths more than
    // the walls grow. Those free cells are the seeds of the first search.
    lo -= Vec2(margin);
    hi += Vec2(margin);
    const int w = static_cast<int>(std::ceil((hi.x - lo.x) / cellSize));
    const int h = static_cast<int>(std::ceil((hi.y - lo.y) / cellSize));
    // The product is taken in size_t since it could overflow an int. No member is set before this
    // return, so the field stays invalid.
    if (w < 1 || h < 1 || static_cast<std::size_t>(w) * static_cast<std::size_t>(h) > kMaxCells) return false;

    // These members must be set before the occupancy loop, because CellCentre reads them.
    width_ = w;
    height_ = h;
    cell_ = cellSize;
    origin_ = lo;
    hull_ = std::move(outer);
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);

    // Occupancy: a cell is blocked when its centre is within `clearance` of a wall.
    std::vector<std::uint8_t> blocked(count, 0);
    for (const auto& hull : hulls) {
        Vec2 a(std::numeric_limits<float>::max());
        Vec2 b(std::numeric_limits<float>::lowest());
        for (const Vec2& p : hull) {
            a = glm::min(a, p);
            b = glm::max(b, p);
        }
        // Only cells in the wall's bounding box, grown by the clearance, can be blocked by it, so
        // the distance test skips the rest of the grid.
        const int x0 = std::max(0, static_cast<int>(std::floor((a.x - clearance - origin_.x) / cellSize)));
        const int x1 = std::min(w - 1, static_cast<int>(std::floor((b.x + clearance - origin_.x) / cellSize)));
        const int y0 = std::max(0, static_cast<int>(std::floor((a.y - clearance - origin_.y) / cellSize)));
        const int y1 = std::min(h - 1, static_cast<int>(std::floor((b.y + clearance - origin_.y) / cellSize)));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
                // Cells an earlier wall blocked are not measured again. A centre exactly
                // `clearance` away counts as blocked.
                if (!blocked[i] && DistanceToConvex(hull, CellCentre(static_cast<int>(i))) <= clearance) blocked[i] = 1;
            }
        }
    }
    blockedCount_ = static_cast<std::size_t>(std::count(blocked.begin(), blocked.end(), std::uint8_t{1}));

    // Outside: cell centres beyond the hull of all walls, found row by row.
    distance_.assign(count, kUnset);
    using Entry = std::pair<std::uint32_t, int>;
    // `greater` puts the smallest distance on top, the order both searches need.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    for (int y = 0; y < h; ++y) {
        const float cy = origin_.y + (static_cast<float>(y) + 0.5f) * cellSize;
        float xl = 0.0f, xr = 0.0f;
        // The hull is convex, so a row meets it in one interval and one RowSpan call serves the
        // whole row. A row that misses it is outside from end to end.
        const bool crosses = RowSpan(hull_, cy, xl, xr);
        for (int x = 0; x < w; ++x) {
            const float cx = origin_.x + (static_cast<float>(x) + 0.5f) * cellSize;
            if (crosses && cx >= xl && cx <= xr) continue;
            const int i = y * w + x;
            // Outside cells within a wall's grown margin also read 0, but only free ones are
            // queued, so no path starts inside a margin.
            distance_[static_cast<std::size_t>(i)] = 0;
            if (!blocked[static_cast<std::size_t>(i)]) queue.push({0, i});
        }
    }

    // Shortest free paths to the outside (chamfer 5-7 distances, close to Euclidean).
    static constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    // The order matters: entries 0 to 3 are straight steps and 4 to 7 diagonal ones, and the tests
    // on `k` choose the step cost and the corner check by it.
    static constexpr int kDy[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    auto relax = [&](bool freeOnly, std::uint32_t offset) {
        while (!queue.empty()) {
            const auto [d, i] = queue.top();
            queue.pop();
            // A cell is queued again whenever its distance drops; the older, longer entries are
            // skipped here.
            if (d + offset > distance_[static_cast<std::size_t>(i)]) continue;
            const int x = i % w;
            const int y = i / w;
            for (int k = 0; k < 8; ++k) {
                const int nx = x + kDx[k];
                const int ny = y + kDy[k];
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                const int j = ny * w + nx;
                if (freeOnly && blocked[static_cast<std::size_t>(j)]) continue;
                // Never cut a corner between two blocked cells.
                if (k >= 4 && freeOnly &&
                    (blocked[static_cast<std::size_t>(y * w + nx)] || blocked[static_cast<std::size_t>(ny * w + x)])) {
                    continue;
                }
                // Two straight steps and a diagonal add up to 5 + 5 + 7 = 17, which is 0.17 units
                // at a cell size of 0.05.
                const std::uint32_t nd = d + (k < 4 ? kStraight : kDiagonal);
                if (nd + offset < distance_[static_cast<std::size_t>(j)]) {
                    distance_[static_cast<std::size_t>(j)] = nd + offset;
                    queue.push({nd, j});
                }
            }
        }
    };
    // Must finish before `escape_` is filled: the next pass takes its unreached cells from what is
    // still kUnset, and reuses the emptied queue.
    relax(true, 0);

    // Cells no free path reached (wall margins, sealed pockets): the distance of the nearest
    // reached cell plus the way there, so a ball pressed against a wall reads as the corridor it is
    // in. `escape_` keeps the way there, for walking out.
    escape_.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (distance_[i] != kUnset) continue;
        escape_[i] = kUnset;
        if (!blocked[i]) ++sealedCount_;
    }
    // Only reached cells bordering unreached ones are queued; the others have no neighbour to
    // improve, and would just enlarge the queue.
    for (int i = 0; i < static_cast<int>(count); ++i) {
        if (escape_[static_cast<std::size_t>(i)] != 0) continue;
        // A reached cell next to an unreached one seeds the walk out.
        const int x = i % w;
        const int y = i / w;
        for (int k = 0; k < 8; ++k) {
            const int nx = x + kDx[k];
            const int ny = y + kDy[k];
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            if (escape_[static_cast<std::size_t>(ny * w + nx)] == kUnset) {
                queue.push({0, i});
                break;
            }
        }
    }
    // This search ignores `blocked`, since its way out may cross a wall's margin. It orders cells
    // by the way to a reached cell, not by total distance. Reached cells hold 0 in `escape_`, so
    // they are never overwritten.
    while (!queue.empty()) {
        const auto [d, i] = queue.top();
        queue.pop();
        if (d > escape_[static_cast<std::size_t>(i)]) continue;
        const int x = i % w;
        const int y = i / w;
        for (int k = 0; k < 8; ++k) {
            const int nx = x + kDx[k];
            const int ny = y + kDy[k];
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const std::size_t j = static_cast<std::size_t>(ny * w + nx);
            const std::uint32_t nd = d + (k < 4 ? kStraight : kDiagonal);
            if (nd < escape_[j]) {
                escape_[j] = nd;
                // Adds this step to the predecessor's total. From a seed at 100, a straight then a
                // diagonal step give `escape_` 5 and 12, and `distance_` 105 and 112.
                distance_[j] = distance_[static_cast<std::size_t>(i)] + nd - d;
                queue.push({nd, static_cast<int>(j)});
            }
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (escape_[i] == kUnset) distance_[i] = escape_[i] = 0;  // nothing reached at all: call it outside
    }
    return true;
}

int MazeFlowField::CellIndex(Vec2 p) const {
    if (!Valid()) return -1;
    const float fx = (p.x - origin_.x) / cell_;
    const float fy = (p.y - origin_.y) / cell_;
    // Tested before the casts, which truncate toward zero and would put -0.5 into cell 0.
    if (!(fx >= 0.0f && fy >= 0.0f)) return -1;  // also rejects NaN
    const int x = static_cast<int>(fx);
    const int y = static_cast<int>(fy);
    if (x >= width_ || y >= height_) return -1;
    return y * width_ + x;
}

// Needs an index from a valid field, as a zero width would divide by zero. The half cell moves
// from the corner to the centre.
Vec2 MazeFlowField::CellCentre(int index) const {
    const int x = index % width_;
    const int y = index / width_;
    return origin_ + Vec2((static_cast<float>(x) + 0.5f) * cell_, (static_cast<float>(y) + 0.5f) * cell_);
}

bool MazeFlowField::IsOutside(Vec2 p) const {
    const int i = CellIndex(p);
    return i < 0 || distance_[static_cast<std::size_t>(i)] == 0;
}

float MazeFlowField::Distance(Vec2 p) const {
    const int i = CellIndex(p);
    if (i < 0) return 0.0f;
    // Five chamfer units make one cell width, so 100 units at a cell size of 0.05 read as 1.0.
    return static_cast<float>(distance_[static_cast<std::size_t>(i)]) * cell_ / static_cast<float>(kStraight);
}

Vec2 MazeFlowField::Waypoint(Vec2 p, float lookAhead) const {
    int i = CellIndex(p);
    if (i < 0 || distance_[static_cast<std::size_t>(i)] == 0) return p;
    // Walk downhill: out of a wall's margin by the shortest way first, then by the steepest
    // neighbour among the cells a free path reaches, until the walk covers lookAhead.
    const std::uint32_t budget = static_cast<std::uint32_t>(std::max(lookAhead, 0.0f) / cell_ * static_cast<float>(kStraight));
    // Counted in chamfer units: looking 1.0 ahead at 0.05 per cell is about 100, or twenty
    // straight steps. The last step may overshoot the budget.
    std::uint32_t walked = 0;
    while (walked < budget) {
        const int x = i % width_;
        const int y = i / width_;
        // Inside a margin or pocket the walk descends `escape_`; once that is 0 it descends
        // `distance_`. Mixing the two in one comparison would be meaningless.
        const bool escaping = escape_[static_cast<std::size_t>(i)] > 0;
        const std::uint32_t here = escaping ? escape_[static_cast<std::size_t>(i)] : distance_[static_cast<std::size_t>(i)];
        int best = i;
        float bestSlope = 0.0f;  // fall per unit of step length
        std::uint32_t bestStep = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                const int ny = y + dy;
                if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                const std::size_t j = static_cast<std::size_t>(ny * width_ + nx);
                if (!escaping && escape_[j] > 0) continue;  // never back into a wall
                const std::uint32_t value = escaping ? escape_[j] : distance_[j];
                if (value >= here) continue;
                const std::uint32_t step = (dx != 0 && dy != 0) ? kDiagonal : kStraight;
                const float slope = static_cast<float>(here - value) / static_cast<float>(step);
                // Dividing by the step length keeps diagonals from winning just by being longer: a
                // diagonal fall of 6 gives 6/7, less than a straight fall of 5 with 5/5. Ties keep
                // the first neighbour scanned.
                if (slope > bestSlope) {
                    best = static_cast<int>(j);
                    bestSlope = slope;
                    bestStep = step;
                }
            }
        }
        // Without a lower neighbour `walked` would stop growing and the loop would not end.
        if (best == i) break;
        i = best;
        walked += bestStep;
        if (distance_[static_cast<std::size_t>(i)] == 0) break;
    }
    // A budget of zero gives the centre of the starting cell, not `p`.
    return CellCentre(i);
}

float MazeFlowField::Progress(Vec2 p, Vec2 dir, float length) const {
    const int start = CellIndex(p);
    if (start < 0 || distance_[static_cast<std::size_t>(start)] == 0) return 0.0f;
    // March cell by cell; at a wall keep the part of the step that runs along it. The rim of a
    // wall's margin counts as open: a ball resting against the wall sits there.
    auto open = [this](Vec2 q) {
        const int i = CellIndex(q);
        // Off-grid points are open, as are cells at most one step, straight or diagonal, from a
        // reached cell.
        return i < 0 || escape_[static_cast<std::size_t>(i)] <= kDiagonal;
    };
    // Whole cells only: a length of 0.32 at 0.05 per cell gives 6 steps, and one shorter than a
    // cell gives no progress.
    const int steps = static_cast<int>(length / cell_);
    Vec2 q = p;
    for (int k = 0; k < steps; ++k) {
        const Vec2 step = dir * cell_;
        // Tries the full step, then its x part, then its y part. A part must exceed a fifth of a
        // cell to count as sliding, so a nearly head-on hit stops the roll. A slide uses up a
        // whole step although it covers less ground.
        if (open(q + step)) {
            q += step;
        } else if (open(q + Vec2(step.x, 0.0f)) && std::abs(step.x) > 0.2f * cell_) {
            q.x += step.x;
        } else if (open(q + Vec2(0.0f, step.y)) && std::abs(step.y) > 0.2f * cell_) {
            q.y += step.y;
        } else {
            break;
        }
        // Distance is already 0 outside, so rolling on could gain nothing more.
        if (IsOutside(q)) break;
    }
    return Distance(p) - Distance(q);
}

Vec2 MazeFlowField::Direction(Vec2 p, float lookAhead) const {
    auto radial = [&p]() {
        const float len = glm::length(p);
        // At the origin there is no outward direction, so a fixed one avoids dividing by zero.
        return len > 1e-6f ? p / len : Vec2(0.0f, -1.0f);
    };
    if (IsOutside(p)) return radial();
    const Vec2 v = Waypoint(p, lookAhead) - p;
    const float len = glm::length(v);
    // A waypoint that coincides with `p` gives no direction either, so the outward one is used.
    return len > 1e-4f ? v / len : radial();
}

}  // namespace autoplay
