// The record of a line as text, the window's format: the start position's
// squares on the first line, then one move per line as its full path, with
// the distance after it behind a '#' where the distances are known.
//
//   c3 d3 e3 f3 c4 d4 e4 c5 d5 c6
//   e3-f4 # 13

// `start`: square names; `moves`: [{path, distance}] (distance may be absent).
export function recordText(start, moves) {
  const graded = moves.every((move) => Number.isInteger(move.distance));
  const lines = [start.join(' ')];
  for (const move of moves) lines.push(move.path.join('-') + (graded ? ' # ' + move.distance : ''));
  return lines.join('\n') + '\n';
}

// A text split into its first line that says something (the position) and
// the moves of the lines after it; the text after a '#' and blank lines are
// passed over. Null when it holds no move: then it is no record.
export function readRecord(text) {
  const lines = String(text).split('\n').map((line) => line.split('#')[0].trim()).filter((line) => line !== '');
  if (lines.length < 2) return null;
  return { start: lines[0], moves: lines.slice(1) };
}
