// The page's pure modules under Node's own test runner: the variants'
// boards, positions as typed and linked, the page's history and the record
// of a line, the rows as listed, and the training's count.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const web = process.env.STAIRCASE_WEB_DIR ||
  path.join(path.dirname(fileURLToPath(import.meta.url)), '../../../src/server/web');
const load = (name) => import(pathToFileURL(path.join(web, name)).href);
const { Default, variantOf, squareName, squareOf, positionOf, positionKey, pieceNames, mirrored, afterMove,
  readPosition, readLink, linkOf, linkVariant } = await load('position.js');
const { Steps } = await load('steps.js');
const { recordText, readRecord } = await load('record.js');
const { moveRows, targetsOf, costClass } = await load('rows.js');
const { Training, countScore } = await load('training.js');

const names = (v, squares) => squares.map((s) => squareName(v, s)).join(' ');

test('each variant has its board, its house in the h8 corner and its start turned half a turn', () => {
  const cases = [
    [6, 10, 'c3', 'e8 f8 g8 h8 f7 g7 h7 g6 h6 h5', 'c3 d3 e3 f3 c4 d4 e4 c5 d5 c6'],
    [8, 9, 'a1', 'f6 g6 h6 f7 g7 h7 f8 g8 h8', 'a1 b1 c1 a2 b2 c2 a3 b3 c3'],
    [7, 12, 'b2', 'e6 f6 g6 h6 e7 f7 g7 h7 e8 f8 g8 h8', 'b2 c2 d2 e2 b3 c3 d3 e3 b4 c4 d4 e4'],
    [4, 3, 'e5', 'g8 h8 h7', 'e5 f5 e6'],
    [5, 15, 'd4', 'd8 e8 f8 g8 h8 e7 f7 g7 h7 f6 g6 h6 g5 h5 h4', 'd4 e4 f4 g4 h4 d5 e5 f5 g5 d6 e6 f6 d7 e7 d8'],
    [5, 6, 'd4', 'f8 g8 h8 g7 h7 h6', 'd4 e4 f4 d5 e5 d6'],
  ];
  for (const [size, pieces, first, house, start] of cases) {
    const v = variantOf(`${size}x${size}-${pieces}`, size, pieces, 1000);
    assert.equal(squareName(v, 0), first);
    assert.equal(squareName(v, v.count - 1), 'h8');
    assert.deepEqual(new Set(names(v, v.house).split(' ')), new Set(house.split(' ')), v.name);
    assert.deepEqual(new Set(names(v, v.start).split(' ')), new Set(start.split(' ')), v.name);
    for (let s = 0; s < v.count; ++s) assert.equal(squareOf(v, squareName(v, s)), s);
  }
});

test('square names off the board are no squares', () => {
  const small = variantOf('4x4-3', 4, 3, 1820);
  for (const name of ['d5', 'e4', 'i8', 'e9', 'e', '55', '']) assert.equal(squareOf(small, name), -1, name);
  assert.equal(squareOf(Default, 'H8'), 35);
  assert.equal(squareOf(Default, 'b3'), -1);
});

test('a typed position is squares or an index, else the tool\'s error', () => {
  const cases = [
    ['c3 d3,e3', { squares: 'c3,d3,e3' }],
    ['  h8  ', { squares: 'h8' }],
    ['254186855', { index: 254186855 }],
    ['000', { index: 0 }],
    ['254186856', { error: ['indexOutOfRange', '254186856'] }],
    ['99999999999999999999', { error: ['indexOutOfRange', '99999999999999999999'] }],
    ['12x', { error: ['notAnIndex', '12x'] }],
    ['-3', { error: ['notAnIndex', '-3'] }],
    ['c3 z9', { error: ['unknownSquare', 'z9'] }],
    ['c3 C3', { error: ['squareTwice', 'C3'] }],
    ['   ', { error: ['noIndex'] }],
  ];
  for (const [typed, expected] of cases) {
    const read = readPosition(Default, typed);
    if (expected.squares) assert.equal(positionKey(Default, read.pieces), expected.squares, typed);
    else assert.deepEqual(read, expected, typed);
  }
});

test('links: old ones open as before, a variant is named by v', () => {
  const start = positionKey(Default, positionOf(Default, Default.start));
  assert.equal(positionKey(Default, readLink(Default, '').pieces), start);
  assert.equal(positionKey(Default, readLink(Default, '?p=h8,c3').pieces), 'c3,h8');
  assert.equal(positionKey(Default, readLink(Default, '?p=').pieces), '');
  assert.deepEqual(readLink(Default, '?i=44989'), { index: 44989 });
  assert.deepEqual(readLink(Default, '?i='), { error: ['noIndex'] });
  assert.deepEqual(readLink(Default, '?x=1'), { error: ['badLink'] });
  assert.equal(linkVariant(''), '6x6-10');
  assert.equal(linkVariant('?v=8x8-9&p=a1'), '8x8-9');
  const big = variantOf('8x8-9', 8, 9, 27540584512);
  assert.equal(linkOf(Default, positionOf(Default, ['c3', 'h8'])), '?p=c3,h8');
  assert.equal(linkOf(big, positionOf(big, ['a1', 'h8'])), '?v=8x8-9&p=a1,h8');
  assert.deepEqual(readLink(big, '?v=8x8-9&i=27540584511'), { index: 27540584511 });
});

test('a move, the mirror and the names keep the board\'s numbering', () => {
  const pieces = positionOf(Default, ['c3', 'd3', 'h8']);
  assert.deepEqual(pieceNames(Default, afterMove(Default, pieces, ['c3', 'e3', 'e5'])), ['d3', 'e5', 'h8']);
  assert.deepEqual(pieceNames(Default, mirrored(Default, pieces)), ['c3', 'c4', 'h8']);
  const big = variantOf('8x8-9', 8, 9, 1);
  assert.deepEqual(pieceNames(big, mirrored(big, positionOf(big, ['b1', 'h7']))), ['a2', 'g8']);
});

test('the page\'s history: Back and Forward inside it, a new move drops the steps after it', () => {
  const steps = new Steps();
  steps.push('a', null);
  steps.push('b', ['c3', 'd4']);
  steps.push('c', ['d4', 'e5']);
  assert.equal(steps.canGoBack(), true);
  assert.equal(steps.canGoForward(), false);
  steps.goTo(1, 'b');
  assert.equal(steps.canGoForward(), true);
  assert.deepEqual(steps.line(), { start: 'a', startStep: 0, moves: [
    { step: 1, key: 'b', move: ['c3', 'd4'] }, { step: 2, key: 'c', move: ['d4', 'e5'] }] });
  steps.push('d', ['c3', 'c4']);
  assert.equal(steps.last, 2);
  assert.equal(steps.canGoForward(), false);
  steps.push('e', null);
  assert.deepEqual(steps.line(), { start: 'e', startStep: 3, moves: [] });
  steps.goTo(0, 'a');
  assert.equal(steps.canGoBack(), false);
  // A step the page does not know (a reload) counts as set up.
  const fresh = new Steps();
  fresh.goTo(4, 'x');
  assert.deepEqual(fresh.line(), { start: 'x', startStep: 4, moves: [] });
});

test('a record reads back as the start and its moves', () => {
  const text = recordText(['c3', 'd3'], [{ path: ['e3', 'f4'], distance: 13 }, { path: ['c3', 'e3', 'e5'], distance: 12 }]);
  assert.equal(text, 'c3 d3\ne3-f4 # 13\nc3-e3-e5 # 12\n');
  assert.equal(recordText(['c3'], [{ path: ['c3', 'd4'] }]), 'c3\nc3-d4\n');
  assert.deepEqual(readRecord(text), { start: 'c3 d3', moves: ['e3-f4', 'c3-e3-e5'] });
  assert.deepEqual(readRecord('# a comment\n\n  c3 d3 \r\n e3f4 # 13\n'), { start: 'c3 d3', moves: ['e3f4'] });
  assert.equal(readRecord('c3 d3 e3'), null);
});

test('rows never read the same, and in training their order says nothing of their totals', () => {
  const moves = [
    { move: 'c3g7', path: ['c3', 'e3', 'e5', 'g7'], total: 13 },
    { move: 'd4e5', path: ['d4', 'e5'], total: 13 },
    { move: 'c3g7', path: ['c3', 'c5', 'e5', 'g7'], total: 13 },
    { move: 'c3c5', path: ['c3', 'c5'], total: 15 },
  ];
  const study = moveRows(moves, false);
  assert.deepEqual(study.map((row) => row.label), ['c3-e3-e5-g7', 'd4e5', 'c3-c5-e5-g7', 'c3c5']);
  assert.equal(new Set(study.map((row) => row.label)).size, study.length);
  const training = moveRows(moves, true);
  assert.deepEqual(training.map((row) => row.label), ['c3c5', 'c3-c5-e5-g7', 'c3-e3-e5-g7', 'd4e5']);
  // The same rows in another order list the same way.
  assert.deepEqual(moveRows([...moves].reverse(), true).map((row) => row.label), training.map((row) => row.label));
  assert.deepEqual([...targetsOf(moves, 'c3')], [['g7', [0, 2]], ['c5', [3]]]);
  assert.deepEqual([13, 14, 15, 20, 12].map((total) => costClass(total, 13)), [0, 1, 2, 3, 0]);
});

test('a training counts its moves, goes back with the history, and keeps its scores', () => {
  const training = new Training(3, 5);
  training.add({ path: ['c3', 'd4'], cost: 0, distanceAfter: 2, step: 6, before: 'x' });
  training.add({ path: ['d4', 'd5'], cost: 1, distanceAfter: 3, step: 7, before: 'y' });
  assert.equal(training.firstMistake().before, 'y');
  assert.equal(training.goTo(6), true);
  assert.equal(training.firstMistake(), null);
  assert.equal(training.goTo(4), false);
  training.goTo(7);
  training.add({ path: ['d5', 'e6'], cost: 0, distanceAfter: 2, step: 8, before: 'z' });
  training.add({ path: ['e6', 'f7'], cost: 0, distanceAfter: 1, step: 9, before: 'w' });
  training.add({ path: ['f7', 'g8'], cost: 0, distanceAfter: 0, step: 10, before: 'v' });
  assert.equal(training.reachedHouse(), true);
  assert.equal(training.optimal(), false);
  assert.deepEqual(training.summary(), ['Дом достигнут за 5 ходов, меньше всего нужно 3.', 'Лучших ходов: 4 из 5.',
    'Ходы с потерей: ход 2, d4-d5, потеря 1 ход.']);
  // Without the browser's storage a score lasts for the page only.
  assert.deepEqual(countScore(3, true, '6x6-10'), { tries: 1, optimal: 1, streak: 1, best: 1 });
});
