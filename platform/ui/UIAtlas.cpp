/*
 * Packs small RGBA images into square pages kept in CPU memory, filling shelves from the left and
 * stacking new shelves downward. Place tries the pages in order and may add one; a successful
 * placement copies the pixels, widens the page's dirty rows and raises its version, which the
 * renderer compares before uploading. pages_ and packing_ run in parallel, so one index serves
 * both. Slots hold only until Clear or Release, after which the same space is handed out again.
 */
#include "platform/ui/UIAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr int kWhiteSize = 4;  // the white block; its middle is sampled for untextured quads
constexpr int kBorder = 1;
}  // namespace

// The minimum size of 16 leaves room for the white block and its border. A first page exists from
// the start, and Release relies on that when it reads pages_.front().
UIAtlas::UIAtlas(int pageSize, int maxPages) : pageSize_(std::max(pageSize, 16)), maxPages_(std::max(maxPages, 1)) {
    AddPage();
}

void UIAtlas::AddPage() {
    Page page;
    page.pixels.assign(static_cast<std::size_t>(pageSize_) * static_cast<std::size_t>(pageSize_) * 4u, 0u);
    for (int y = 0; y < kWhiteSize; ++y) {
        std::memset(page.pixels.data() + static_cast<std::size_t>(y * pageSize_) * 4u, 0xFF,
                    static_cast<std::size_t>(kWhiteSize) * 4u);
    }
    page.dirtyTop = 0;
    page.dirtyBottom = pageSize_;
    pages_.push_back(std::move(page));
    packing_.emplace_back();
    ResetPacking(pages_.size() - 1);
}

// AddPage starts a page at version 1, which could equal the version the renderer last uploaded;
// carrying the old number on by one makes the two differ.
void UIAtlas::Release() {
    const std::uint64_t version = pages_.front().version;
    pages_.clear();
    pages_.shrink_to_fit();
    packing_.clear();
    AddPage();
    pages_.front().version = version + 1;
}

void UIAtlas::ResetPacking(std::size_t index) {
    Packing& p = packing_[index];
    p.shelves.clear();
    // The white block occupies the start of the first shelf.
    p.shelves.push_back({0, kWhiteSize + kBorder, kWhiteSize + kBorder});
    p.nextY = kWhiteSize + kBorder;
}

void UIAtlas::MarkUploaded(int index) {
    Page& page = pages_[static_cast<std::size_t>(index)];
    page.dirtyTop = 0;
    page.dirtyBottom = 0;
}

bool UIAtlas::PlaceOn(std::size_t index, int width, int height, const std::uint8_t* rgba, AtlasSlot& out) {
    const int w = width + 2 * kBorder;
    const int h = height + 2 * kBorder;
    if (w > pageSize_ || h > pageSize_) return false;
    Packing& packing = packing_[index];
    Shelf* chosen = nullptr;
    // With h = 20, shelves 20 to 34 rows high are accepted; one of 40 rows is passed over.
    for (Shelf& shelf : packing.shelves) {
        // A shelf fits when it is tall enough and not much taller (limits wasted rows).
        if (shelf.height >= h && shelf.height <= h + h / 2 + 4 && shelf.usedWidth + w <= pageSize_) {
            chosen = &shelf;
            break;
        }
    }
    if (!chosen) {
        if (packing.nextY + h > pageSize_) return false;
        packing.shelves.push_back({packing.nextY, h, 0});
        packing.nextY += h;
        chosen = &packing.shelves.back();
    }
    out.page = static_cast<int>(index);
    out.x = chosen->usedWidth + kBorder;
    out.y = chosen->y + kBorder;
    out.width = width;
    out.height = height;
    chosen->usedWidth += w;

    Page& page = pages_[index];
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4u;
    // Clear the border too: the space may hold an older image from before a Clear().
    for (int y = out.y - kBorder; y < out.y + height + kBorder; ++y) {
        std::memset(page.pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(pageSize_) +
                                          static_cast<std::size_t>(out.x - kBorder)) * 4u,
                    0, static_cast<std::size_t>(w) * 4u);
    }
    for (int y = 0; y < height; ++y) {
        std::memcpy(page.pixels.data() + (static_cast<std::size_t>(out.y + y) * static_cast<std::size_t>(pageSize_) +
                                          static_cast<std::size_t>(out.x)) * 4u,
                    rgba + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    }
    const int top = out.y - kBorder;
    const int bottom = out.y + height + kBorder;
    // Equal ends mean nothing is pending. Merging with the empty [0, 0) would stretch the range up
    // to row 0, so it is replaced; otherwise [5, 20) and [300, 330) become [5, 330).
    if (page.dirtyTop == page.dirtyBottom) {
        page.dirtyTop = top;
        page.dirtyBottom = bottom;
    } else {
        page.dirtyTop = std::min(page.dirtyTop, top);
        page.dirtyBottom = std::max(page.dirtyBottom, bottom);
    }
    ++page.version;
    return true;
}

bool UIAtlas::Place(int width, int height, const std::uint8_t* rgba, bool allowNewPage, AtlasSlot& out) {
    if (width <= 0 || height <= 0) return false;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (PlaceOn(i, width, height, rgba, out)) return true;
    }
    if (!allowNewPage || static_cast<int>(pages_.size()) >= maxPages_) return false;
    AddPage();
    return PlaceOn(pages_.size() - 1, width, height, rgba, out);
}

// Pixels and versions stay untouched, so this alone causes no upload.
void UIAtlas::Clear() {
    for (std::size_t i = 0; i < pages_.size(); ++i) ResetPacking(i);
}

Vec4 UIAtlas::SlotUv(const AtlasSlot& slot) const {
    const float s = static_cast<float>(pageSize_);
    return {static_cast<float>(slot.x) / s, static_cast<float>(slot.y) / s,
            static_cast<float>(slot.x + slot.width) / s, static_cast<float>(slot.y + slot.height) / s};
}

// On a 1024-pixel page this is 2 / 1024, two texels inside the block, so linear filtering mixes in
// white only.
Vec2 UIAtlas::WhiteUv() const {
    const float c = (static_cast<float>(kWhiteSize) * 0.5f) / static_cast<float>(pageSize_);
    return {c, c};
}

}  // namespace engine
