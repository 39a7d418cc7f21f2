// The explorer: the position of the link, its analysis from the server, the
// moves played by clicks and keys, the browser's history as undo and redo,
// training, and the page worded in the chosen language.

import * as api from './api.js';
import { Board } from './board.js';
import {
  PieceCount, StartSquares, HouseSquares, positionOf, countPieces, positionKey, mirrored,
  afterMove, readLink, linkOf, squareName,
} from './position.js';
import {
  Languages, LanguageNames, chooseLanguage, setLanguage, language, text, format, quoted,
} from './texts.js';
import { Training, countScore, scoreText } from './training.js';

const SolutionStepMs = 500;
const GradeShownMs = 1500;

const $ = (id) => document.getElementById(id);

const state = {
  pieces: positionOf(StartSquares),
  answer: null,        // the analysis of `pieces` when it has ten
  lastAnswer: null,    // the last analysis shown, greyed when the board changed
  failed: false,       // the last analysis asked for brought an error
  request: 0,          // the number of the newest analysis asked for
  step: 0,             // this page's history step
  nextStep: 1,
  editing: false,
  chosen: -1,          // the piece chosen for a move, or -1
  training: null,
  finished: null,      // the training just finished, for its replay
  solution: null,      // the timer of the best line being played
  message: null,       // [textKey, ...values] or a ready text, reworded on a language change
  gradeTimer: 0,
};

let board;

// ---- messages ---------------------------------------------------------------

function showMessage(message) {
  state.message = message;
  const shown = message === null ? '' : typeof message === 'string' ? message : messageText(message);
  $('message').textContent = shown;
}

function messageText([key, ...values]) {
  if (key === 'unknownSquare' || key === 'squareTwice' || key === 'notAnIndex' || key === 'indexOutOfRange')
    return format(key, quoted(values[0]), values[1] === undefined ? 254186855 : values[1]);
  return format(key, ...values);
}

function errorMessage(error) {
  if (error.status === 0) return ['noAnswer'];
  // The server words a refused request in English; in English it is shown as
  // it came, else the page says what happened in its own words.
  if (language() === 'en' && error.serverMessage) return ['refusedBecause', error.status, error.serverMessage];
  return ['refused', error.status];
}


// ---- the shown position -------------------------------------------------------

function hasTen() {
  return countPieces(state.pieces) === PieceCount;
}

function words() {
  return { board: text('board'), piece: text('piece'), empty: text('empty') };
}

function drawBoard() {
  const showTotals = state.answer !== null && state.training === null;
  board.draw(state.pieces, showTotals ? state.answer.pieces : null, words());
  board.choose(state.chosen);
}

// Shows `pieces` and asks for their analysis. `how`: 'push' for a new
// history entry, 'replace' to correct the shown one, 'none' when the browser
// already moved.
function showPosition(pieces, how) {
  state.pieces = pieces;
  state.answer = null;
  state.chosen = -1;
  board.markPath(null);
  if (how === 'push') {
    state.step = state.nextStep++;
    history.pushState({ step: state.step }, '', linkOf(pieces));
  } else if (how === 'replace') {
    history.replaceState({ step: state.step }, '', linkOf(pieces));
  }
  drawBoard();
  if (!hasTen()) {
    state.request++;
    state.failed = false;
    showAnalysis();
    return Promise.resolve();
  }
  return askAnalysis(positionKey(pieces), null);
}

// `position`: the squares' key, or an index whose squares the answer gives.
async function askAnalysis(position, index) {
  const request = ++state.request;
  state.failed = false;
  document.body.dataset.busy = 'true';
  try {
    const answer = await api.analyse(index === null ? position : String(index));
    if (request !== state.request) return;
    if (index !== null) state.pieces = positionOf(answer.position);
    state.answer = answer;
    state.lastAnswer = answer;
    showMessage(null);
  } catch (error) {
    if (request !== state.request) return;
    state.lastAnswer = null;
    state.failed = true;
    showMessage(errorMessage(error));
  } finally {
    if (request === state.request) delete document.body.dataset.busy;
  }
  drawBoard();
  showAnalysis();
}

function showAnalysis() {
  const answer = state.answer;
  const training = state.training;
  const distance = answer !== null && training === null ? String(answer.distance) : '';
  $('distance').textContent = distance;
  $('distance-line').hidden = distance === '';
  $('training-caption').hidden = training === null;
  $('training-caption').textContent = training === null ? '' : training.caption();
  // As the window's caption says it, in place of the distance.
  if (!hasTen() && !state.failed) showMessage(['pieceCount']);
  else if (state.message !== null && state.message[0] === 'pieceCount') showMessage(null);
  fillMoves(answer !== null ? answer : state.lastAnswer, answer !== null);
  updateButtons();
  document.body.dataset.shown = answer !== null ? positionKey(state.pieces) : '';
  if (answer !== null) performance.mark('analysis-shown');
}

// One row per move, best first: the move, and its total in the colour of
// what it costs over the best (hidden in training). Rows of a position no
// longer shown stay greyed and cannot be played.
function fillMoves(answer, current) {
  const table = $('moves');
  const body = document.createElement('tbody');
  if (answer !== null) {
    const training = state.training !== null;
    answer.moves.forEach((move, k) => {
      const row = document.createElement('tr');
      const moveCell = document.createElement('td');
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'move-button';
      button.textContent = move.move;
      button.title = move.path.join('-');
      button.disabled = !current;
      button.dataset.row = String(k);
      // Two chains to one square share their text: the name tells them apart.
      const name = move.path.length > 2 ? move.move + ' (' + move.path.join('-') + ')' : move.move;
      button.setAttribute('aria-label', training ? name : format('rowLabel', name, move.total));
      moveCell.append(button);
      const totalCell = document.createElement('td');
      totalCell.className = 'total';
      if (!training) {
        totalCell.textContent = String(move.total);
        if (current) totalCell.classList.add('total-' + Math.min(Math.max(move.total - answer.distance, 0), 3));
      }
      row.append(moveCell, totalCell);
      body.append(row);
    });
  }
  table.classList.toggle('stale', !current);
  table.replaceChildren(body);
}

function updateButtons() {
  const training = state.training !== null;
  const playable = state.answer !== null && state.answer.moves.length > 0;
  $('best-move').disabled = training || !playable || state.answer.distance === 0;
  $('solution').disabled = training || (state.solution === null && (!playable || state.answer.distance === 0));
  $('solution').textContent = text(state.solution === null ? 'showSolution' : 'stop');
  $('hint').hidden = !training;
  $('end-training').hidden = !training;
  $('training').hidden = training;
  $('edit').setAttribute('aria-pressed', String(state.editing));
  for (const id of ['edit', 'start', 'house', 'clear', 'mirror', 'random']) $(id).disabled = training;
}

// ---- moves --------------------------------------------------------------------

function moveOfRow(k) {
  return state.answer !== null ? state.answer.moves[k] : undefined;
}

function playMove(move) {
  if (!move || state.answer === null) return;
  if (state.training !== null) {
    playTrainingMove(move);
    return;
  }
  showPosition(afterMove(state.pieces, move.path), 'push');
}

function playBest() {
  if (state.training !== null || state.answer === null || state.answer.distance === 0) return;
  playMove(state.answer.moves[0]);
}

// A press on a square: in editing a piece is put or taken away; otherwise a
// piece is chosen and then the square it is to reach (the shortest chain
// where several end there); a second press on the piece lets it go.
function pressSquare(square) {
  stopSolution();
  performance.mark('square-pressed');
  if (state.editing) {
    const pieces = state.pieces.slice();
    pieces[square] = !pieces[square];
    showPosition(pieces, 'push');
    return;
  }
  if (state.answer === null) return;
  const name = squareName(square);
  if (state.chosen >= 0) {
    const from = squareName(state.chosen);
    const moves = state.answer.moves.filter((move) => move.path[0] === from && move.path[move.path.length - 1] === name);
    if (moves.length > 0) {
      moves.sort((a, b) => a.path.length - b.path.length);
      state.chosen = -1;
      board.choose(-1);
      playMove(moves[0]);
      return;
    }
  }
  const hasMove = state.answer.moves.some((move) => move.path[0] === name);
  state.chosen = state.chosen === square || !hasMove ? -1 : square;
  board.choose(state.chosen);
}

// ---- the best line ------------------------------------------------------------

async function startSolution() {
  if (state.solution !== null || state.answer === null || state.answer.distance === 0) return;
  const start = positionKey(state.pieces);
  let line;
  try {
    line = await api.solve(start);
  } catch (error) {
    showMessage(errorMessage(error));
    return;
  }
  if (positionKey(state.pieces) !== start) return;
  let k = 0;
  const next = () => {
    if (k >= line.moves.length) {
      stopSolution();
      return;
    }
    showPosition(afterMove(state.pieces, line.moves[k].path), 'push');
    ++k;
    if (k >= line.moves.length) stopSolution();
  };
  state.solution = setInterval(next, SolutionStepMs);
  updateButtons();
}

function stopSolution() {
  if (state.solution === null) return false;
  clearInterval(state.solution);
  state.solution = null;
  updateButtons();
  return true;
}

// ---- training -----------------------------------------------------------------

function startTraining() {
  stopSolution();
  if (state.answer === null || state.answer.distance === 0) {
    showMessage(['trainingNeedsPosition']);
    return;
  }
  state.training = new Training(state.answer.distance, state.step);
  state.finished = null;
  state.editing = false;
  $('summary').hidden = true;
  showMessage(null);
  board.markPath(null);
  drawBoard();
  showAnalysis();
}

function endTraining() {
  if (state.training === null) return;
  state.training = null;
  board.showGrade(null, 0);
  drawBoard();
  showAnalysis();
}

async function playTrainingMove(move) {
  const training = state.training;
  const before = positionKey(state.pieces);
  let answer;
  try {
    answer = await api.grade(before, [move.path.join('-')]);
  } catch (error) {
    showMessage(errorMessage(error));
    return;
  }
  if (state.training !== training || positionKey(state.pieces) !== before) return;
  const graded = answer.moves && answer.moves[0];
  if (!graded) {
    showMessage(['refused', 400]);
    return;
  }
  const shown = showPosition(afterMove(state.pieces, move.path), 'push');
  training.add({ path: graded.path, cost: graded.cost, distanceAfter: graded.distance, step: state.step, before });
  board.showGrade(graded.path[graded.path.length - 1], graded.cost);
  clearTimeout(state.gradeTimer);
  state.gradeTimer = setTimeout(() => board.showGrade(null, 0), GradeShownMs);
  showAnalysis();
  if (training.reachedHouse()) {
    await shown;
    finishTraining(training);
  }
}

function finishTraining(training) {
  state.training = null;
  state.finished = training;
  training.score = countScore(training.optimum, training.optimal());
  showSummary();
  drawBoard();
  showAnalysis();
}

function showSummary() {
  const training = state.finished;
  if (training === null) return;
  const holder = $('summary-text');
  const lines = training.summary().concat(scoreText(training.optimum, training.score));
  holder.replaceChildren(...lines.map((line) => {
    const paragraph = document.createElement('p');
    paragraph.textContent = line;
    return paragraph;
  }));
  $('replay').hidden = training.firstMistake() === null;
  $('summary').hidden = false;
}

function hideSummary() {
  state.finished = null;
  $('summary').hidden = true;
}

function replayFromMistake() {
  const training = state.finished;
  const mistake = training && training.firstMistake();
  hideSummary();
  if (!mistake) return;
  showPosition(positionOf(mistake.before.split(',')), 'push').then(startSolution);
}

function showHint() {
  if (state.training === null || state.answer === null || state.answer.moves.length === 0) return;
  state.training.hints++;
  board.markPath(state.answer.moves[0].path);
}

// ---- the link and the browser's history ---------------------------------------

function showLink(how) {
  const link = readLink(location.search);
  if (link.error) {
    state.pieces = new Array(36).fill(false);
    state.answer = null;
    state.lastAnswer = null;
    drawBoard();
    showAnalysis();
    $('distance').textContent = '';
    showMessage(link.error);
    return Promise.resolve();
  }
  showMessage(null);
  if (link.index !== undefined) {
    // The squares come with the answer; until then, and without one, none.
    state.pieces = new Array(36).fill(false);
    state.answer = null;
    state.chosen = -1;
    return askAnalysis(null, link.index);
  }
  return showPosition(link.pieces, how);
}

function onHistory(event) {
  stopSolution();
  hideSummary();
  const step = event.state && typeof event.state.step === 'number' ? event.state.step : 0;
  state.step = step;
  if (state.training !== null && !state.training.goTo(step)) state.training = null;
  board.showGrade(null, 0);
  showLink('none');
}

async function copyLink() {
  try {
    await navigator.clipboard.writeText(location.href);
    showMessage(['linkCopied']);
  } catch (e) {
    showMessage(['linkNotCopied']);
  }
}

// ---- language -----------------------------------------------------------------

function applyLanguage() {
  document.documentElement.lang = language();
  document.title = text('title');
  for (const element of document.querySelectorAll('[data-text]')) element.textContent = text(element.dataset.text);
  $('moves').setAttribute('aria-label', text('movesTable'));
  $('language').value = language();
  drawBoard();
  showAnalysis();
  if (state.message !== null) showMessage(state.message);
  if (state.finished !== null) showSummary();
}

function fillLanguages() {
  const select = $('language');
  for (const code of Object.keys(Languages)) {
    const option = document.createElement('option');
    option.value = code;
    option.lang = code;
    option.textContent = LanguageNames[code];
    select.append(option);
  }
  select.addEventListener('change', () => {
    setLanguage(select.value, true);
    applyLanguage();
  });
}

// ---- keys ---------------------------------------------------------------------

function onKey(event) {
  if (event.ctrlKey || event.altKey || event.metaKey) return;
  const target = event.target;
  const tag = target && target.tagName;
  if (tag === 'INPUT' || tag === 'SELECT' || tag === 'TEXTAREA') return;
  if (stopSolution()) {
    event.preventDefault();
    return;
  }
  const onButton = tag === 'BUTTON' || tag === 'SUMMARY';
  const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
  const actions = {
    ' ': () => playBest(),
    z: () => history.back(),
    y: () => history.forward(),
    s: () => startSolution(),
    n: () => state.training === null && showPosition(positionOf(StartSquares), 'push'),
    r: () => state.training === null && $('random-form').requestSubmit(),
    e: () => toggleEditing(),
    t: () => startTraining(),
    h: () => showHint(),
    Escape: () => {
      hideSummary();
      state.chosen = -1;
      board.choose(-1);
      endTraining();
    },
    ArrowDown: () => focusRow(0),
  };
  if ((key === ' ' && onButton) || !actions[key]) return;
  event.preventDefault();
  actions[key]();
}

function focusRow(k) {
  const buttons = $('moves').querySelectorAll('.move-button');
  if (buttons.length === 0) return;
  buttons[Math.min(Math.max(k, 0), buttons.length - 1)].focus();
}

function toggleEditing() {
  if (state.training !== null) return;
  state.editing = !state.editing;
  state.chosen = -1;
  board.choose(-1);
  updateButtons();
}

// ---- wiring -------------------------------------------------------------------

function wireMoves() {
  const table = $('moves');
  const rowIndex = (element) => {
    const button = element.closest('tr') && element.closest('tr').querySelector('.move-button');
    return button ? Number(button.dataset.row) : -1;
  };
  const mark = (k) => {
    if (state.training !== null) return;
    const move = moveOfRow(k);
    board.markPath(move ? move.path : null);
  };
  table.addEventListener('click', (event) => {
    const k = rowIndex(event.target);
    if (k >= 0 && !table.classList.contains('stale')) {
      stopSolution();
      playMove(moveOfRow(k));
    }
  });
  table.addEventListener('mouseover', (event) => mark(rowIndex(event.target)));
  table.addEventListener('mouseleave', () => {
    const focused = document.activeElement;
    mark(focused && table.contains(focused) ? rowIndex(focused) : -1);
  });
  table.addEventListener('focusin', (event) => mark(rowIndex(event.target)));
  table.addEventListener('focusout', (event) => {
    if (!table.contains(event.relatedTarget)) mark(-1);
  });
  table.addEventListener('keydown', (event) => {
    if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
    event.preventDefault();
    event.stopPropagation();
    focusRow(rowIndex(event.target) + (event.key === 'ArrowDown' ? 1 : -1));
  });
}

function wireButtons() {
  const plain = (id, action) => $(id).addEventListener('click', () => {
    stopSolution();
    action();
  });
  plain('back', () => history.back());
  plain('forward', () => history.forward());
  plain('best-move', playBest);
  $('solution').addEventListener('click', () => {
    if (!stopSolution()) startSolution();
  });
  plain('edit', toggleEditing);
  plain('start', () => showPosition(positionOf(StartSquares), 'push'));
  plain('house', () => showPosition(positionOf(HouseSquares), 'push'));
  plain('clear', () => showPosition(new Array(36).fill(false), 'push'));
  plain('mirror', () => showPosition(mirrored(state.pieces), 'push'));
  plain('copy-link', copyLink);
  plain('training', startTraining);
  plain('hint', showHint);
  plain('end-training', endTraining);
  plain('replay-yes', replayFromMistake);
  plain('replay-no', hideSummary);
  $('random-form').addEventListener('submit', async (event) => {
    event.preventDefault();
    stopSolution();
    const distance = Number($('random-distance').value);
    const seed = crypto.getRandomValues(new Uint32Array(1))[0];
    try {
      const answer = await api.random(distance, seed);
      showPosition(positionOf(answer.position), 'push');
    } catch (error) {
      showMessage(errorMessage(error));
    }
  });
  // A press anywhere stops the best line being played.
  document.addEventListener('pointerdown', (event) => {
    if (!event.target.closest || !event.target.closest('#solution')) stopSolution();
  }, true);
}

function start() {
  setLanguage(chooseLanguage(), false);
  board = new Board($('board'), pressSquare);
  fillLanguages();
  wireMoves();
  wireButtons();
  document.addEventListener('keydown', onKey);
  window.addEventListener('popstate', onHistory);
  const kept = history.state && typeof history.state.step === 'number' ? history.state.step : 0;
  state.step = kept;
  state.nextStep = kept + 1;
  history.replaceState({ step: state.step }, '', location.search === '' ? location.pathname : location.search);
  applyLanguage();
  showLink('none');
}

start();
