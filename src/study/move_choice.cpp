/*
 * Finds a written move among the paths listed for a position. Four characters name the first and
 * last cell, and ShortestMoveTo chooses the path; other text must spell out a full path, which is
 * compared cell by cell. Text that cannot be read gives an empty result, a readable move without a
 * match NotLegal.
 */
#include "study/move_choice.h"

#include "model/position_text.h"
#include "moves/shortest_chain.h"

namespace staircase {

namespace {

// The cells of a full path "c3-e3-e5", or nothing when it is not one.
std::optional<MovePath> ParsePath(std::string_view text) {
    MovePath path;
    while (true) {
        // Checked before the write below, which would otherwise pass the end of Cells.
        if (path.Length == MaxPathCells) return std::nullopt;
        const int32_t cell = CellOfName(text.substr(0, 2));
        if (cell == 0) return std::nullopt;
        path.Cells[static_cast<size_t>(path.Length++)] = static_cast<int8_t>(cell);
        if (text.size() == 2) break;
        // Relies on CellOfName having given 0 for fewer than two characters, so a third exists
        // here.
        if (text[2] != '-') return std::nullopt;
        text.remove_prefix(3);
    }
    if (path.Length < 2) return std::nullopt;
    return path;
}

bool SameCells(const MovePath& a, const MovePath& b) {
    if (a.Length != b.Length) return false;
    for (int32_t k = 0; k < a.Length; ++k)
        if (a.Cells[static_cast<size_t>(k)] != b.Cells[static_cast<size_t>(k)]) return false;
    return true;
}

}  // namespace

TWrittenMove FindWrittenMove(const MovePath* paths, int32_t count, std::string_view text) {
    using TKind = TWrittenMove::TKind;
    std::optional<int32_t> entry;
    // Full paths have 2, 5, 8 or more characters, never 4, so the two spellings cannot be
    // confused.
    if (text.size() == 4) {
        const int32_t from = CellOfName(text.substr(0, 2));
        const int32_t to = CellOfName(text.substr(2, 2));
        if (from == 0 || to == 0) return {};
        entry = ShortestMoveTo(paths, count, from, to);
    } else {
        const std::optional<MovePath> path = ParsePath(text);
        if (!path) return {};
        for (int32_t k = 0; k < count && !entry; ++k)
            if (SameCells(paths[k], *path)) entry = k;
    }
    if (!entry) return {TKind::NotLegal, -1};
    return {TKind::Found, *entry};
}

TWrittenMove FindWrittenMove(const MoveList& moves, std::string_view text) {
    return FindWrittenMove(moves.Paths(), moves.size(), text);
}

}  // namespace staircase
