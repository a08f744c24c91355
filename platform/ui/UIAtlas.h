#pragma once
// Pages of RGBA pixels that many small images (rasterised labels) share, so that labels and
// plain images draw from one texture and batch together. Each page keeps a small white block at
// its origin for untextured quads. Placement is a shelf packer with a one-pixel transparent
// border around each image (no bleeding under linear filtering). Space is reclaimed only by
// Clear(); the owner places its live images again afterwards.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct AtlasSlot {
    int page = -1;
    int x = 0;  // pixels, from the top-left of the page
    int y = 0;
    int width = 0;
    int height = 0;
};

class UIAtlas {
public:
    struct Page {
        std::vector<std::uint8_t> pixels;  // size x size RGBA, rows from the top
        std::uint64_t version = 1;         // grows on every change
        int dirtyTop = 0;                  // rows changed since MarkUploaded, [dirtyTop, dirtyBottom)
        int dirtyBottom = 0;
    };

    explicit UIAtlas(int pageSize = 1024, int maxPages = 8);

    int PageSize() const { return pageSize_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    int MaxPages() const { return maxPages_; }
    const Page& GetPage(int index) const { return pages_[static_cast<std::size_t>(index)]; }
    void MarkUploaded(int index);

    // Copies width x height RGBA pixels into a free place of an existing page (a new page too
    // when allowNewPage and fewer than maxPages exist). False when there is no room.
    bool Place(int width, int height, const std::uint8_t* rgba, bool allowNewPage, AtlasSlot& out);
    // Forgets every placement (pages stay allocated; the white blocks stay).
    void Clear();
    // Forgets every placement and frees every page but a fresh first one (low memory); its
    // version moves on, so a GPU copy of the old first page is replaced.
    void Release();

    // Texture coordinates of a slot: (u0, v0, u1, v1), v from the top of the page.
    Vec4 SlotUv(const AtlasSlot& slot) const;
    // Texture coordinates of the middle of a page's white block.
    Vec2 WhiteUv() const;

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int usedWidth = 0;
    };
    struct Packing {
        std::vector<Shelf> shelves;
        int nextY = 0;
    };

    void AddPage();
    void ResetPacking(std::size_t index);
    bool PlaceOn(std::size_t index, int width, int height, const std::uint8_t* rgba, AtlasSlot& out);

    int pageSize_;
    int maxPages_;
    std::vector<Page> pages_;
    std::vector<Packing> packing_;
};

}  // namespace engine
