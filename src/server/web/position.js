// A position on the page: the set of squares that hold a piece, squares
// numbered 6 × row + column (row 0 = rank 3, column 0 = file c), and the
// position as a link says it (?p=c3,d3,... or ?i=INDEX).

export const Files = 'cdefgh';
export const PieceCount = 10;
export const LastIndex = 254186855;

export function squareName(square) {
  return Files[square % 6] + String(Math.floor(square / 6) + 3);
}

export function rowOf(square) {
  return Math.floor(square / 6);
}

export function columnOf(square) {
  return square % 6;
}

// The square of a name such as "c3" (any case), or -1.
export function squareOf(name) {
  const match = /^([c-h])([3-8])$/i.exec(name);
  if (!match) return -1;
  return (Number(match[2]) - 3) * 6 + Files.indexOf(match[1].toLowerCase());
}

export const StartSquares = ['c3', 'd3', 'e3', 'f3', 'c4', 'd4', 'e4', 'c5', 'd5', 'c6'];
export const HouseSquares = ['e8', 'f8', 'g8', 'h8', 'f7', 'g7', 'h7', 'g6', 'h6', 'h5'];

export function positionOf(names) {
  const pieces = new Array(36).fill(false);
  for (const name of names) pieces[squareOf(name)] = true;
  return pieces;
}

export function countPieces(pieces) {
  return pieces.reduce((n, piece) => n + (piece ? 1 : 0), 0);
}

// The squares with a piece, from c3 on, as the tool lists them.
export function pieceNames(pieces) {
  const names = [];
  for (let square = 0; square < 36; ++square) if (pieces[square]) names.push(squareName(square));
  return names;
}

export function positionKey(pieces) {
  return pieceNames(pieces).join(',');
}

// Reflected in the c3-h8 diagonal: files and ranks change places.
export function mirrored(pieces) {
  const mirror = new Array(36).fill(false);
  for (let square = 0; square < 36; ++square)
    if (pieces[square]) mirror[columnOf(square) * 6 + rowOf(square)] = true;
  return mirror;
}

// The position after a move given as its path of square names.
export function afterMove(pieces, path) {
  const after = pieces.slice();
  after[squareOf(path[0])] = false;
  after[squareOf(path[path.length - 1])] = true;
  return after;
}

// What a link asks for: {pieces} for square names (any number of them, so
// that every board the page shows has a link), {index} for an index, or
// {error: [textKey, ...values]} saying what is wrong.
export function readLink(search) {
  const params = new URLSearchParams(search);
  if (params.has('p')) {
    const words = params.get('p').split(/[\s,]+/).filter((word) => word !== '');
    const pieces = new Array(36).fill(false);
    for (const word of words) {
      const square = squareOf(word);
      if (square < 0) return { error: ['unknownSquare', word] };
      if (pieces[square]) return { error: ['squareTwice', word] };
      pieces[square] = true;
    }
    return { pieces };
  }
  if (params.has('i')) {
    const written = params.get('i');
    const digits = written.trim();
    if (digits === '') return { error: ['noIndex'] };
    if (!/^[0-9]+$/.test(digits)) return { error: ['notAnIndex', written] };
    const index = Number(digits.replace(/^0+(?=.)/, ''));
    if (digits.replace(/^0+(?=.)/, '').length > 9 || index > LastIndex) return { error: ['indexOutOfRange', written] };
    return { index };
  }
  if (search !== '' && search !== '?') return { error: ['badLink'] };
  return { pieces: positionOf(StartSquares) };
}

export function linkOf(pieces) {
  return '?p=' + positionKey(pieces);
}
