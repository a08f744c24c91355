/*
 * Keeps one raster per label, keyed by the label's address, and finds it a place in the shared
 * atlas. Resolve() returns a matching entry at once, or refills it and calls Place(), which may
 * call Repack() and so move the slots of other entries too.
 */
#include "platform/ui/UITextCache.h"

#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace engine {

const UITextCache::Entry& UITextCache::Resolve(Text& label, int pixelSize, int outlinePixels) {
    const TextOutline outline{outlinePixels, label.outlineColor};
    auto it = entries_.find(&label);
    // The key is a bare address, so the Ref has to confirm that the entry still belongs to this
    // very object.
    if (it != entries_.end() && it->second.label.Get() != &label) {
        entries_.erase(it);  // a new label at a destroyed one's address
        it = entries_.end();
    }
    if (it != entries_.end()) {
        const Entry& e = it->second;
        // The outline colour counts only when there is an outline: with 0 pixels, a new colour
        // causes no rasterising.
        if (e.revision == label.Revision() && e.pixelSize == pixelSize && e.bold == label.bold &&
            e.align == label.align && e.outline.pixels == outline.pixels &&
            (outline.pixels == 0 || e.outline.colour == outline.colour)) {
            return e;
        }
    } else {
        it = entries_.emplace(&label, Entry{}).first;
    }
    Entry& entry = it->second;
    entry.label = &label;
    entry.revision = label.Revision();
    entry.pixelSize = pixelSize;
    entry.bold = label.bold;
    entry.align = label.align;
    entry.outline = outline;
    // Cleared first, so that empty text or a failed rasterisation leaves no slot pointing at old
    // pixels.
    entry.slot = AtlasSlot{};
    if (!label.GetText().empty()) {
        ++rasterisations_;
        if (fonts_.Rasterise(label.GetText(), pixelSize, label.bold, label.align, entry.raster, outline)) {
            Place(entry);
        }
    } else {
        entry.raster = TextRaster{};
    }
    return entry;
}

void UITextCache::Place(Entry& entry) {
    if (entry.raster.width <= 0 || entry.raster.height <= 0) return;
    // The first try passes false, so a full atlas leads to a repack before it may grow.
    if (atlas_.Place(entry.raster.width, entry.raster.height, entry.raster.rgba.data(), false, entry.slot)) return;
    Repack();
    // The entry is already in the map, so Repack() may have placed it; placing it again would use
    // a second slot.
    if (entry.slot.page < 0 &&
        !atlas_.Place(entry.raster.width, entry.raster.height, entry.raster.rgba.data(), true, entry.slot)) {
        entry.slot = AtlasSlot{};
        Log::Warning("[UISystem] Text \"" + entry.label->GetText() + "\" at " + std::to_string(entry.pixelSize) +
                     " px does not fit in the UI atlas; it is not drawn.");
    }
}

void UITextCache::Repack() {
    atlas_.Clear();
    // Clearing the atlas invalidates the slots, including those of entries the next loop passes
    // over.
    for (auto& [label, e] : entries_) {
        e.slot = AtlasSlot{};
        (void)label;
    }
    for (auto& [label, e] : entries_) {
        (void)label;
        if (e.raster.width <= 0 || !e.label) continue;
        if (!atlas_.Place(e.raster.width, e.raster.height, e.raster.rgba.data(), true, e.slot)) e.slot = AtlasSlot{};
    }
}

void UITextCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.label) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
