// The move rows as the page lists them. Chains to one square share the
// move's text ("c3g7"), so where a text is shared the row reads as its path
// ("c3-e3-e5-g7"): no two rows read the same. In study the rows keep the
// analysis's order, best first; in training they go by their text (and
// path), an order that says nothing of what they cost.

export function moveRows(moves, training) {
  const shared = new Map();
  for (const move of moves) shared.set(move.move, (shared.get(move.move) || 0) + 1);
  const rows = moves.map((move, k) => ({
    k,
    label: shared.get(move.move) > 1 ? move.path.join('-') : move.move,
    path: move.path,
    total: move.total,
  }));
  if (training) {
    const key = (row) => [moves[row.k].move, row.path.join('-')];
    rows.sort((a, b) => {
      const [ta, pa] = key(a);
      const [tb, pb] = key(b);
      return ta < tb ? -1 : ta > tb ? 1 : pa < pb ? -1 : pa > pb ? 1 : 0;
    });
  }
  return rows;
}

// The squares the piece on `from` can reach, each with its moves' rows.
export function targetsOf(moves, from) {
  const targets = new Map();
  moves.forEach((move, k) => {
    if (move.path[0] !== from) return;
    const to = move.path[move.path.length - 1];
    if (!targets.has(to)) targets.set(to, []);
    targets.get(to).push(k);
  });
  return targets;
}

// How much a total costs over the best: the colour class 0, 1, 2 or 3.
export function costClass(total, distance) {
  return Math.min(Math.max(total - distance, 0), 3);
}
