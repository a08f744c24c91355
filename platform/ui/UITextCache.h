#pragma once
// Rasterised labels, kept in the UI atlas between frames. A label is rasterised again only when
// its text (revision), pixel size, boldness, alignment or outline differs from its cached raster;
// its colour is applied when drawing. Entries of destroyed labels are dropped by Sweep(). When the
// atlas is full the live rasters are packed again from their kept pixels (no new rasterising),
// and only then does the atlas grow a page.

#include <cstdint>
#include <unordered_map>

#include "platform/core/Ref.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/UIAtlas.h"

namespace engine {

class Text;

class UITextCache {
public:
    struct Entry {
        Ref<Text> label;
        std::uint64_t revision = 0;
        int pixelSize = 0;
        bool bold = false;
        TextAlign align = TextAlign::Center;
        TextOutline outline;
        TextRaster raster;
        AtlasSlot slot;  // page -1: nothing to draw (empty text or no font)
    };

    UITextCache(FontLibrary& fonts, UIAtlas& atlas) : fonts_(fonts), atlas_(atlas) {}

    // The label's raster at `pixelSize` with its outline `outlinePixels` wide (0: none),
    // rasterised now if needed.
    const Entry& Resolve(Text& label, int pixelSize, int outlinePixels = 0);
    // Drops entries of labels that no longer exist.
    void Sweep();
    // Drops every kept raster (low memory); labels are rasterised again when next drawn. The
    // atlas places nothing of this cache afterwards until they are.
    void Clear() { entries_.clear(); }

    // Rasterisations since the cache was made.
    std::uint64_t RasterisationCount() const { return rasterisations_; }
    std::size_t EntryCount() const { return entries_.size(); }

private:
    void Place(Entry& entry);
    void Repack();

    FontLibrary& fonts_;
    UIAtlas& atlas_;
    std::unordered_map<const Text*, Entry> entries_;
    std::uint64_t rasterisations_ = 0;
};

}  // namespace engine
