#include "platform/physics/CellPartition.h"

#include <algorithm>

namespace engine {

namespace {

float LongestSide(const CellBounds& b) {
    const Vec3 size = b.hi - b.lo;
    return std::max({size.x, size.y, size.z});
}

Vec3 Centre(const CellBounds& b) { return (b.lo + b.hi) * 0.5f; }

// Splits boxes[order[begin..end)] into cells, numbering them from out.cells on.
void Split(const std::vector<CellBounds>& boxes, std::size_t maxPerCell, std::size_t begin, std::size_t end,
           std::vector<std::size_t>& order, CellPartition& out) {
    if (end - begin <= maxPerCell) {
        for (std::size_t i = begin; i < end; ++i) out.cellOf[order[i]] = out.cells;
        ++out.cells;
        return;
    }
    Vec3 lo = Centre(boxes[order[begin]]), hi = lo;
    for (std::size_t i = begin + 1; i < end; ++i) {
        const Vec3 c = Centre(boxes[order[i]]);
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    const Vec3 extent = hi - lo;
    const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : extent.y >= extent.z ? 1 : 2;
    const std::size_t middle = begin + (end - begin) / 2;
    // Ties in place are broken by the box's index: the order is total, so the split never depends
    // on how the sort happens to treat equal keys.
    std::nth_element(order.begin() + static_cast<std::ptrdiff_t>(begin), order.begin() + static_cast<std::ptrdiff_t>(middle),
                     order.begin() + static_cast<std::ptrdiff_t>(end), [&](std::size_t a, std::size_t b) {
                         const float ca = Centre(boxes[a])[axis], cb = Centre(boxes[b])[axis];
                         return ca < cb || (ca == cb && a < b);
                     });
    Split(boxes, maxPerCell, begin, middle, order, out);
    Split(boxes, maxPerCell, middle, end, order, out);
}

}  // namespace

void PartitionIntoCells(const std::vector<CellBounds>& boxes, int maxPerCell, CellPartition& out,
                        std::vector<std::size_t>& scratch) {
    out.cellOf.assign(boxes.size(), 0);
    out.cells = boxes.empty() ? 0 : 1;
    if (maxPerCell <= 0 || boxes.size() <= static_cast<std::size_t>(maxPerCell)) return;
    const auto limit = static_cast<std::size_t>(maxPerCell);

    // The median box's longest side, through the scratch list of indices sorted by that side.
    scratch.clear();
    for (std::size_t i = 0; i < boxes.size(); ++i) scratch.push_back(i);
    const auto bySide = [&](std::size_t a, std::size_t b) {
        const float sa = LongestSide(boxes[a]), sb = LongestSide(boxes[b]);
        return sa < sb || (sa == sb && a < b);
    };
    const std::size_t half = scratch.size() / 2;
    std::nth_element(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(half), scratch.end(), bySide);
    const float wide = kWideBoxFactor * LongestSide(boxes[scratch[half]]);

    // Typical boxes first, in their own order, then the wide ones.
    scratch.clear();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (LongestSide(boxes[i]) <= wide) scratch.push_back(i);
    }
    const std::size_t typical = scratch.size();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (LongestSide(boxes[i]) > wide) scratch.push_back(i);
    }
    out.cells = 0;
    if (typical > 0) Split(boxes, limit, 0, typical, scratch, out);
    for (std::size_t i = typical; i < scratch.size(); ++i) out.cellOf[scratch[i]] = out.cells++;
}

}  // namespace engine
