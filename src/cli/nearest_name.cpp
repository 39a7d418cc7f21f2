/*
 * Finds the name closest to a mistyped one and words it as a hint. NearestName measures the typed
 * word against each name with EditDistance and keeps the best one within a limit; DidYouMean gives
 * an empty text when there is none.
 */
#include "cli/nearest_name.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace staircase::cli {

namespace {

// tolower is defined only for unsigned char values and EOF, hence the cast.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Edits (insert, delete, replace, swap of neighbours) from one word to the
// other: the optimal string alignment distance.
size_t EditDistance(std::string_view a, std::string_view b) {
    const size_t width = b.size() + 1;
    std::vector<size_t> cost((a.size() + 1) * width);
    // at(i, j) is the cost of turning the first i characters of a into the first j of b, so row
    // and column 0 are plain deletions and insertions.
    const auto at = [&](size_t i, size_t j) -> size_t& { return cost[i * width + j]; };
    for (size_t i = 0; i <= a.size(); ++i) at(i, 0) = i;
    for (size_t j = 0; j <= b.size(); ++j) at(0, j) = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            const bool same = Lower(a[i - 1]) == Lower(b[j - 1]);
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + (same ? 0 : 1)});
            // Two neighbours swapped cost one edit instead of two replacements: "sovle" is 1 away
            // from "solve".
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1]))
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
        }
    }
    return at(a.size(), b.size());
}

}  // namespace

std::optional<std::string_view> NearestName(std::string_view typed, std::span<const std::string_view> names) {
    // Anything longer is no slip of the keys, and is not worth the table.
    if (typed.size() > 64) return std::nullopt;
    std::optional<std::string_view> nearest;
    size_t best = 0;
    for (const std::string_view name : names) {
        const size_t edits = EditDistance(typed, name);
        // A short name allows one edit, since two would make it match quite different words.
        const size_t allowed = name.size() >= 5 ? 2 : 1;
        // Only a strictly smaller distance replaces the choice, so the earlier name wins a tie.
        if (edits <= allowed && (!nearest || edits < best)) nearest = name, best = edits;
    }
    return nearest;
}

std::string DidYouMean(std::string_view typed, std::span<const std::string_view> names) {
    const std::optional<std::string_view> nearest = NearestName(typed, names);
    if (!nearest) return "";
    // The leading blank lets callers append the hint directly to their message.
    std::string hint = " (did you mean '";
    return hint.append(*nearest).append("'?)");
}

}  // namespace staircase::cli
