// The name a mistyped word most likely meant, for "did you mean ...?" hints
// after an unknown command or option.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace staircase::cli {

// The closest of `names` to `typed` (ignoring case; a swap of two
// neighbouring letters counts as one edit) when it is close enough to be a
// slip of the keys: one edit for short names, two for names of five or more
// letters. The first in order wins a tie; nothing when none is close.
std::optional<std::string_view> NearestName(std::string_view typed, std::span<const std::string_view> names);

// " (did you mean 'NAME'?)" with the nearest name, or "" when none is close.
std::string DidYouMean(std::string_view typed, std::span<const std::string_view> names);

}  // namespace staircase::cli
