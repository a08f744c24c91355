/*
 * Writes the two lines of the popup from the integers it is given each time it is shown. A text
 * that is not set is skipped.
 */
#include "screens/SetCompletePopup.h"

#include <string>
#include <variant>

#include "platform/ui/Text.h"

namespace Quarrytone::Tumblewick {

namespace {
// Null data, an index past the end or a value that is not an int gives 0; (30, 31) at index 1
// gives 31.
int IntAt(const PopupData& data, std::size_t index) {
    if (!data || index >= data->size()) return 0;
    const int* value = std::get_if<int>(&(*data)[index]);
    return value ? *value : 0;
}
}  // namespace

void SetCompletePopup::OnShowing(const PopupData& inData) {
    const int levels = IntAt(inData, 0);
    const int next = IntAt(inData, 1);
    if (setText) setText->SetText("ALL " + std::to_string(levels) + " LEVELS CLEARED");
    if (nextText) nextText->SetText("LEVEL " + std::to_string(next) + " STARTS THE SET AGAIN");
}

// Points a clone's references at its own texts, after the base class has done its part.
void SetCompletePopup::RemapReferences(const engine::CloneMap& map) {
    Popup::RemapReferences(map);
    setText = map.Remap(setText);
    nextText = map.Remap(nextText);
}

}  // namespace Quarrytone::Tumblewick
