// A variant's board and positions. The board is the NxN upper-right corner
// of a chessboard, its squares numbered N × row + column from the lower left
// (6x6: 0 = c3); a position is an array of N² booleans. The house lies in
// the h8 corner (a staircase of 3, 6, 10 or 15 squares, or a block of 9 or
// 12), the start is the house turned half a turn. Pure: no page, no network.

export const DefaultVariant = { name: '6x6-10', size: 6, pieces: 10, placements: 254186856 };

export function variantOf(name, size, pieces, placements) {
  const files = 'abcdefgh'.slice(8 - size);
  const v = { name, size, pieces, placements, files, lowRank: 9 - size, count: size * size };
  const house = [];
  const add = (rank, file) => house.push((rank - v.lowRank) * size + files.indexOf(file));
  const block = { 9: [3, 3], 12: [3, 4] }[pieces];
  if (block) {
    for (let r = 0; r < block[0]; ++r) for (let f = 0; f < block[1]; ++f) add(8 - r, 'hgfe'[f]);
  } else {
    for (let r = 0, n = 0; n < pieces; ++r) {
      const width = Math.round((Math.sqrt(8 * pieces + 1) - 1) / 2) - r;
      if (width <= 0) break;
      for (let f = 0; f < width; ++f, ++n) add(8 - r, 'hgfedcba'[f]);
    }
  }
  v.house = house.filter((square) => square >= 0 && square < v.count).sort((a, b) => a - b);
  v.start = v.house.map((square) => v.count - 1 - square).sort((a, b) => a - b);
  return v;
}

export const Default = variantOf(DefaultVariant.name, DefaultVariant.size, DefaultVariant.pieces,
  DefaultVariant.placements);

export function squareName(v, square) {
  return v.files[square % v.size] + String(Math.floor(square / v.size) + v.lowRank);
}

// The square of a name such as "c3" (any case), or -1.
export function squareOf(v, name) {
  const match = /^([a-h])([1-8])$/i.exec(name);
  if (!match) return -1;
  const column = v.files.indexOf(match[1].toLowerCase());
  const row = Number(match[2]) - v.lowRank;
  return column < 0 || row < 0 ? -1 : row * v.size + column;
}

export function emptyBoard(v) {
  return new Array(v.count).fill(false);
}

export function positionOf(v, squares) {
  const pieces = emptyBoard(v);
  for (const square of squares) pieces[typeof square === 'number' ? square : squareOf(v, square)] = true;
  return pieces;
}

export function countPieces(pieces) {
  return pieces.filter(Boolean).length;
}

// The squares with a piece, from the lower left on, as the tool lists them.
export function pieceNames(v, pieces) {
  const names = [];
  pieces.forEach((piece, square) => piece && names.push(squareName(v, square)));
  return names;
}

export function positionKey(v, pieces) {
  return pieceNames(v, pieces).join(',');
}

// Reflected in the diagonal from the lower left to h8: files and ranks change places.
export function mirrored(v, pieces) {
  const mirror = emptyBoard(v);
  pieces.forEach((piece, s) => {
    if (piece) mirror[(s % v.size) * v.size + Math.floor(s / v.size)] = true;
  });
  return mirror;
}

// The position after a move given by its path of square names.
export function afterMove(v, pieces, path) {
  const after = pieces.slice();
  after[squareOf(v, path[0])] = false;
  after[squareOf(v, path[path.length - 1])] = true;
  return after;
}

// A position as typed or linked: square names (any number of them, blanks
// or commas between) or an index. {pieces} or {index}, else {error:
// [textKey, ...values]} in the tool's words.
export function readPosition(v, written) {
  const text = written.trim();
  if (text === '') return { error: ['noIndex'] };
  if (/^[0-9]+$/.test(text)) {
    const digits = text.replace(/^0+(?=.)/, '');
    if (digits.length > 15 || Number(digits) >= v.placements) return { error: ['indexOutOfRange', written] };
    return { index: Number(digits) };
  }
  const words = text.split(/[\s,]+/);
  if (words.length === 1 && !/^[a-z][0-9]$/i.test(words[0]) && /^[0-9+-]/.test(words[0]))
    return { error: ['notAnIndex', written] };
  const pieces = emptyBoard(v);
  for (const word of words) {
    const square = squareOf(v, word);
    if (square < 0) return { error: ['unknownSquare', word] };
    if (pieces[square]) return { error: ['squareTwice', word] };
    pieces[square] = true;
  }
  return { pieces };
}

// What a link asks for: its variant's name (v, else the default) and
// readPosition's answer for p or i; the start position without either.
export function readLink(v, search) {
  const params = new URLSearchParams(search);
  if (params.has('p')) return params.get('p').trim() === '' ? { pieces: emptyBoard(v) } : readPosition(v, params.get('p'));
  if (params.has('i')) return readPosition(v, params.get('i'));
  for (const key of params.keys()) if (key !== 'v') return { error: ['badLink'] };
  return { pieces: positionOf(v, v.start) };
}

export function linkVariant(search) {
  return new URLSearchParams(search).get('v') || DefaultVariant.name;
}

export function linkOf(v, pieces) {
  return (v.name === DefaultVariant.name ? '?' : '?v=' + v.name + '&') + 'p=' + positionKey(v, pieces);
}
