// What the page does: each action changes the state, asks the server where
// it must, and draws the page again with render().

import * as api from './api.js';
import {
  DefaultVariant, variantOf, emptyBoard, positionOf, countPieces, positionKey, mirrored, afterMove,
  readPosition, readLink, linkVariant, linkOf, squareName,
} from './position.js';
import { recordText, readRecord } from './record.js';
import { targetsOf } from './rows.js';
import { state } from './state.js';
import { render, board } from './render.js';
import { language, store } from './texts.js';
import { Training, countScore } from './training.js';

const SolutionStepMs = 500;
const GradeShownMs = 1500;

const key = () => positionKey(state.v, state.pieces);
const hasAll = () => countPieces(state.pieces) === state.v.pieces;
const setUp = (pieces) => showPosition(pieces, 'push', null);

function errorOf(error, retry) {
  let message = ['refused', error.status];
  if (error.status === 0) message = ['noAnswer'];
  // The server words a refusal in English: shown as it came in English only.
  else if (language() === 'en' && error.serverMessage) message = ['refusedBecause', error.status, error.serverMessage];
  return { message, retry: retry || null };
}

function fail(error, retry) {
  state.error = errorOf(error, retry);
  render();
}

function say(note) {
  state.note = note;
  state.error = null;
  render();
}

function showError(message) {
  state.error = { message, retry: null };
  render();
}

// An empty board with what is wrong with the link.
function noPosition(message) {
  state.pieces = emptyBoard(state.v);
  state.answer = state.lastAnswer = null;
  showError(message);
}

// ---- positions ----------------------------------------------------------------

// A new step of the history for the shown position; the last step is kept
// for the tab, so that after a reload Forward knows where the history ends.
function pushStep(move, link) {
  const step = state.steps.push(key(), move);
  history.pushState({ step, chain: state.chain }, '', link);
  try {
    sessionStorage.setItem('staircase.last.' + state.chain, String(step));
  } catch (e) {
    // Forward then stops at the step shown after a reload.
  }
}

// Shows `pieces` and asks for their analysis. `how`: 'push' for a new step
// of the history (`move` the path that led there, or null), 'none' when the
// browser already moved.
function showPosition(pieces, how, move) {
  stopSolution();
  state.pieces = pieces;
  state.answer = state.error = state.note = state.mark = null;
  state.chosen = -1;
  if (how === 'push') pushStep(move, linkOf(state.v, pieces));
  if (!hasAll()) {
    state.request++;
    state.busy = false;
    render();
    return Promise.resolve();
  }
  return ask(key(), false);
}

// The analysis of `position` (squares, or an index when `byIndex`: then the
// squares come with the answer).
async function ask(position, byIndex) {
  const request = ++state.request;
  state.busy = true;
  render();
  try {
    const answer = await api.analyse(position);
    if (request !== state.request) return;
    if (byIndex) {
      state.pieces = positionOf(state.v, answer.position);
      history.replaceState({ step: state.steps.replace(key()), chain: state.chain }, '', linkOf(state.v, state.pieces));
    }
    state.answer = state.lastAnswer = answer;
    state.error = null;
  } catch (error) {
    if (request !== state.request) return;
    state.lastAnswer = null;
    state.error = errorOf(error, () => ask(position, byIndex));
  }
  state.busy = false;
  render();
  if (state.answer) performance.mark('analysis-shown');
}

export const showStart = () => setUp(positionOf(state.v, state.v.start));
export const showHouse = () => setUp(positionOf(state.v, state.v.house));
export const clearBoard = () => setUp(emptyBoard(state.v));
export const mirrorBoard = () => setUp(mirrored(state.v, state.pieces));

export async function randomPuzzle(distance, train) {
  stopSolution();
  const seed = crypto.getRandomValues(new Uint32Array(1))[0];
  try {
    const answer = await api.random(distance, seed);
    await setUp(positionOf(state.v, answer.position));
    if (train) startTraining();
  } catch (error) {
    fail(error, () => randomPuzzle(distance, train));
  }
}

// ---- the link, the browser's history and the variant ---------------------------

// Shows the link's position; `how` as for showPosition.
export function showLink(how) {
  const wanted = linkVariant(location.search);
  if (wanted !== state.v.name) {
    const listed = state.variants.find((v) => v.name === wanted);
    if (!listed) return noPosition(['unknownVariant', wanted, state.variants.map((v) => v.name).join(', ') || DefaultVariant.name]);
    useVariant(listed);
  }
  const link = readLink(state.v, location.search);
  state.steps.goTo(state.steps.at, link.pieces ? positionKey(state.v, link.pieces) : '');
  if (link.error) return noPosition(link.error);
  if (link.index !== undefined) {
    state.pieces = emptyBoard(state.v);
    state.answer = state.error = null;
    return ask(String(link.index), true);
  }
  return showPosition(link.pieces, how, null);
}

export function useVariant(listed) {
  state.v = variantOf(listed.name, listed.size, listed.pieces, listed.placements);
  api.useVariant(listed.name === DefaultVariant.name ? '' : listed.name);
  state.lastAnswer = state.training = state.finished = null;
  board.build(state.v);
}

export function chooseVariant(name) {
  const listed = state.variants.find((v) => v.name === name);
  if (!listed || name === state.v.name) return;
  useVariant(listed);
  showStart();
}

export function onHistory(event) {
  stopSolution();
  state.summary = false;
  state.grade = null;
  const step = event.state && typeof event.state.step === 'number' ? event.state.step : 0;
  state.steps.at = step;
  if (state.training !== null && !state.training.goTo(step)) state.training = null;
  showLink('none');
}

export function goBack() {
  if (state.steps.canGoBack()) history.back();
}

export function goForward() {
  if (state.steps.canGoForward()) history.forward();
}

// ---- moves ----------------------------------------------------------------------

// Plays `move`, a row of the shown analysis.
export function playMove(move) {
  if (!move || state.answer === null) return;
  stopSolution();
  if (state.training !== null) {
    playTrainingMove(move.path.join('-'));
    return;
  }
  setUpMove(move.path);
}

function setUpMove(path) {
  showPosition(afterMove(state.v, state.pieces, path), 'push', path);
}

export function playBest() {
  if (state.training === null && state.answer !== null && state.answer.distance > 0) playMove(state.answer.moves[0]);
}

// A press on a square: in editing a piece is put or taken away; otherwise a
// piece is chosen (its targets marked) and then the square it is to reach.
export function pressSquare(square) {
  stopSolution();
  performance.mark('square-pressed');
  if (state.editing) {
    const pieces = state.pieces.slice();
    pieces[square] = !pieces[square];
    setUp(pieces);
    return;
  }
  if (state.answer === null) return;
  const name = squareName(state.v, square);
  if (state.chosen >= 0 && !state.pieces[square]) {
    moveTo(state.chosen, square);
    return;
  }
  if (!state.pieces[square]) {
    say(['chooseFirst', name]);
    return;
  }
  const none = targetsOf(state.answer.moves, name).size === 0;
  state.chosen = state.chosen === square || none ? -1 : square;
  state.note = none ? ['noMoveOf', name] : null;
  render();
}

export function dragPiece(from, to) {
  if (state.editing || state.answer === null || !state.pieces[from]) return;
  performance.mark('square-pressed');
  moveTo(from, to);
}

// The move of the piece on `from` to `to`. Where several chains end there,
// the server's grade of the move written by its ends says which one the
// rules mean (the shortest), as the tool reads "c3g7".
async function moveTo(from, to) {
  const fromName = squareName(state.v, from);
  const toName = squareName(state.v, to);
  const rows = targetsOf(state.answer.moves, fromName).get(toName);
  state.chosen = -1;
  if (!rows) {
    say(['noMoveTo', fromName, toName]);
    return;
  }
  if (state.training !== null) {
    playTrainingMove(rows.length === 1 ? state.answer.moves[rows[0]].path.join('-') : fromName + toName);
    return;
  }
  if (rows.length === 1) {
    setUpMove(state.answer.moves[rows[0]].path);
    return;
  }
  const before = key();
  try {
    const graded = await api.grade(before, [fromName + toName]);
    if (key() === before) setUpMove(graded.moves[0].path);
  } catch (error) {
    fail(error, () => moveTo(from, to));
  }
}

// ---- the best line --------------------------------------------------------------

export async function startSolution() {
  if (state.solution !== null || state.training !== null || state.answer === null || state.answer.distance === 0) return;
  const start = key();
  let line;
  try {
    line = await api.solve(start);
  } catch (error) {
    fail(error, startSolution);
    return;
  }
  if (key() !== start) return;
  let k = 0;
  const timer = setInterval(() => {
    state.solution = null;
    setUpMove(line.moves[k++].path);
    state.solution = k < line.moves.length ? timer : null;
    if (state.solution === null) clearInterval(timer);
    render();
  }, SolutionStepMs);
  state.solution = timer;
  render();
}

export function stopSolution() {
  if (state.solution === null) return false;
  clearInterval(state.solution);
  state.solution = null;
  render();
  return true;
}

// ---- training -------------------------------------------------------------------

export function startTraining() {
  stopSolution();
  if (state.answer === null || state.answer.distance === 0) {
    say(['trainingNeedsPosition']);
    return;
  }
  state.training = new Training(state.answer.distance, state.steps.at);
  state.finished = state.mark = state.note = null;
  state.summary = state.editing = state.menu = false;
  render();
}

export function endTraining() {
  state.training = state.grade = state.mark = null;
  render();
}

// The next puzzle at the distance of the one trained.
export function nextPuzzle() {
  const last = state.training || state.finished;
  const distance = last ? last.optimum : state.randomDistance;
  randomPuzzle(distance, true);
}

// A move of the training, graded by the server before it is made, so that
// a failed request leaves the board and the caption as they were.
async function playTrainingMove(written) {
  const training = state.training;
  const before = key();
  let answer;
  try {
    answer = await api.grade(before, [written]);
  } catch (error) {
    if (state.training === training && key() === before) fail(error, () => playTrainingMove(written));
    return;
  }
  if (state.training !== training || key() !== before) return;
  const graded = answer.moves[0];
  const shown = showPosition(afterMove(state.v, state.pieces, graded.path), 'push', graded.path);
  training.add({ path: graded.path, cost: graded.cost, distanceAfter: graded.distance, step: state.steps.at, before });
  const grade = { name: graded.path[graded.path.length - 1], cost: graded.cost };
  state.grade = grade;
  setTimeout(() => {
    if (state.grade === grade) {
      state.grade = null;
      render();
    }
  }, GradeShownMs);
  render();
  if (training.reachedHouse()) {
    await shown;
    state.training = null;
    state.finished = training;
    state.summary = true;
    training.score = countScore(training.optimum, training.optimal(), state.v.name);
    render();
    const summary = document.getElementById('summary');
    if (summary.scrollIntoView) summary.scrollIntoView({ block: 'nearest' });
  }
}

export function showHint() {
  if (state.training === null || state.answer === null || state.answer.moves.length === 0) return;
  state.training.hints++;
  state.mark = state.answer.moves[0].path;
  render();
}

export function replayFromMistake() {
  const mistake = state.finished && state.finished.firstMistake();
  state.summary = false;
  if (!mistake) {
    render();
    return;
  }
  setUp(positionOf(state.v, mistake.before.split(','))).then(startSolution);
}

// ---- editing, the record, sharing ----------------------------------------------

export function toggleEditing() {
  if (state.training !== null) return;
  state.editing = !state.editing;
  state.chosen = -1;
  render();
}

// A typed or pasted text: a record replays its line; else a position (square
// names or an index).
export async function enterText(text) {
  const record = readRecord(text);
  if (record) return replayRecord(record);
  const read = readPosition(state.v, text);
  if (read.error) return showError(read.error);
  if (read.pieces) return setUp(read.pieces);
  stopSolution();
  state.pieces = emptyBoard(state.v);
  pushStep(null, (state.v.name === DefaultVariant.name ? '?' : '?v=' + state.v.name + '&') + 'i=' + read.index);
  return ask(String(read.index), true);
}

// The record's moves are read by the server, move by move as the tool
// grades them: each becomes a step of the history, up to a bad one.
async function replayRecord(record) {
  const start = readPosition(state.v, record.start);
  if (start.error) return showError(start.error);
  let answer;
  try {
    const position = start.index !== undefined ? String(start.index) : positionKey(state.v, start.pieces);
    answer = await api.grade(position, record.moves);
  } catch (error) {
    if (!error.body || !Array.isArray(error.body.moves)) {
      fail(error, () => replayRecord(record));
      return;
    }
    answer = error.body;
  }
  stopSolution();
  const path = (move) => {
    state.pieces = move ? afterMove(state.v, state.pieces, move) : positionOf(state.v, answer.position);
    pushStep(move, linkOf(state.v, state.pieces));
  };
  path(null);
  for (const move of answer.moves) path(move.path);
  await showPosition(state.pieces, 'none', null);
  const bad = answer.moves.length;
  if (answer.error) showError(['badRecordMove', bad + 1, record.moves[bad]]);
}

export async function copyRecord() {
  const line = state.steps.line();
  const start = line.start === '' ? [] : line.start.split(',');
  const moves = line.moves.map((entry) => ({ path: entry.move }));
  if (start.length === state.v.pieces) {
    try {
      const answers = await Promise.all(line.moves.map((entry) => api.analyse(entry.key)));
      answers.forEach((answer, k) => { moves[k].distance = answer.distance; });
    } catch (e) {
      // Without the distances the record is copied as the moves alone.
    }
  }
  try {
    await navigator.clipboard.writeText(recordText(start, moves));
    say(['recordCopied']);
  } catch (e) {
    say(['recordNotCopied']);
  }
}

export async function share() {
  if (navigator.share) {
    try {
      await navigator.share({ title: document.title, url: location.href });
      return;
    } catch (e) {
      if (e && e.name === 'AbortError') return;
    }
  }
  try {
    await navigator.clipboard.writeText(location.href);
    say(['linkCopied']);
  } catch (e) {
    say(['linkNotCopied']);
  }
}

export function closeExplanation() {
  state.explain = false;
  store('staircase.explained', '1');
  render();
}

