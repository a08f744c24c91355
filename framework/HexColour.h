#pragma once
// The colour texts of the content files: "#rrggbb" or "#rrggbbaa", hex digits in either case.

#include <optional>
#include <string_view>

#include "platform/core/Math.h"

namespace Quarrytone {

// The colour a text names (alpha 1 when it gives none); nullopt for any other text.
std::optional<engine::Rgba> ParseHexColour(std::string_view text);

}  // namespace Quarrytone
