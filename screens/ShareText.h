#pragma once
// The texts the menu shares come from the publisher's settings, which ship as placeholders in
// square brackets ("[Store page URL]", "[Share text]") until real values are given. A shared
// message goes to other people, so it never carries a placeholder: a setting that still holds one
// is passed over for the next one that is filled in.

#include <initializer_list>
#include <string>
#include <string_view>

// True when `text` holds something to share: not blank, and no "[...]" placeholder in it.
bool IsFilledIn(std::string_view text);

// The first of `texts` that is filled in; empty when none is.
std::string FirstFilledIn(std::initializer_list<std::string_view> texts);
