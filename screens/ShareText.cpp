/*
 * Goes through the candidates in the order given and copies out the first that is not blank and
 * has no '[' with a ']' after it.
 */
#include "screens/ShareText.h"

#include <algorithm>
#include <cctype>

bool IsFilledIn(std::string_view text) {
    const bool blank = std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    if (blank) return false;
    // Testing the first '[' is enough, as a ']' after a later one follows it too; "a] b [c"
    // passes.
    const std::size_t open = text.find('[');
    return open == std::string_view::npos || text.find(']', open + 1) == std::string_view::npos;
}

std::string FirstFilledIn(std::initializer_list<std::string_view> texts) {
    for (std::string_view text : texts) {
        if (IsFilledIn(text)) return std::string(text);
    }
    return {};
}
