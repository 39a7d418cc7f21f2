// The one drawing of the page: everything on the screen is made from the
// state here, after every change. The move rows are made again only when
// their analysis, their order or their kind changes.

import { Board } from './board.js';
import { countPieces, positionKey, squareName, squareOf } from './position.js';
import { moveRows, targetsOf, costClass } from './rows.js';
import { state, MostRandomDistance } from './state.js';
import { text, format, quoted, counted } from './texts.js';
import { scoreText } from './training.js';

export let board = null;

const $ = (id) => document.getElementById(id);
let shownRows = null;

export function makeBoard(press, drag) {
  board = new Board($('board'), press, drag);
  board.build(state.v);
}

// A message of the state as the language words it; text from outside quoted.
function messageText([key, ...values]) {
  const [first, second] = values;
  if (key === 'unknownSquare') return format(key, quoted(first), squareName(state.v, 0));
  if (key === 'indexOutOfRange') return format(key, quoted(first), state.v.placements - 1);
  if (key === 'squareTwice' || key === 'notAnIndex' || key === 'unknownVariant') return format(key, quoted(first), second);
  if (key === 'badRecordMove') return format(key, first, quoted(second));
  return format(key, ...values);
}

export function render() {
  const training = state.training;
  const answer = state.answer;
  const all = countPieces(state.pieces) === state.v.pieces;
  const studying = training === null;

  const reached = state.chosen >= 0 && answer ? [...targetsOf(answer.moves, squareName(state.v, state.chosen)).keys()] : [];
  const targets = new Set(reached.map((name) => squareOf(state.v, name)));
  board.draw({
    pieces: state.pieces,
    bests: answer && studying ? answer.pieces : null,
    chosen: state.chosen,
    targets,
    mark: state.mark,
    grade: state.grade,
    words: { board: text('board'), piece: text('piece'), empty: text('empty'), target: text('target') },
  });

  const distance = answer && studying ? String(answer.distance) : '';
  $('distance').textContent = distance;
  $('distance-line').hidden = distance === '';
  $('training-caption').hidden = studying;
  $('training-caption').textContent = studying ? '' : training.caption();
  document.title = distance === '' ? text('title') : format('titleDistance', counted(answer.distance, 'moves'), text('title'));

  let message = state.error ? state.error.message : state.note;
  if (!message && !all && !state.busy) message = ['pieceCount', state.v.pieces];
  $('message').textContent = message ? messageText(message) : '';
  $('message').classList.toggle('note', !state.error);
  $('retry').hidden = !(state.error && state.error.retry);

  // While the next analysis is on its way the rows stay as they are, greyed
  // and not played, so that a move's answer makes them once, not twice.
  if (!state.busy) renderRows(answer || state.lastAnswer, answer !== null);
  $('moves').classList.toggle('stale', answer === null);
  renderControls(studying, all);
  renderSummary();

  document.body.dataset.shown = answer ? positionKey(state.v, state.pieces) : '';
  if (state.busy) document.body.dataset.busy = 'true';
  else delete document.body.dataset.busy;
}

// One row per move: the move (its path where its text is shared), and its
// total in the colour of what it costs over the best; in training no total
// and the rows by their text. Rows of a position no longer shown stay
// greyed and cannot be played.
function renderRows(answer, current) {
  const training = state.training !== null;
  const rowsKey = [answer, current, training, text('rowLabel')];
  if (shownRows && rowsKey.every((part, k) => part === shownRows[k])) return;
  shownRows = rowsKey;
  const body = document.createElement('tbody');
  if (answer) {
    for (const row of moveRows(answer.moves, training)) {
      const tr = document.createElement('tr');
      const moveCell = document.createElement('td');
      const button = document.createElement('button');
      button.className = 'move-button';
      button.textContent = row.label;
      button.disabled = !current;
      button.dataset.row = String(row.k);
      button.dataset.path = row.path.join('-');
      button.setAttribute('aria-label', training ? row.label : format('rowLabel', row.label, row.total));
      moveCell.append(button);
      const totalCell = document.createElement('td');
      totalCell.className = 'total';
      if (!training) {
        totalCell.textContent = String(row.total);
        if (current) totalCell.classList.add('total-' + costClass(row.total, answer.distance));
      }
      tr.append(moveCell, totalCell);
      body.append(tr);
    }
  }
  $('moves').tBodies[0].replaceWith(body);
}

function renderControls(studying, all) {
  const answer = state.answer;
  const playable = answer !== null && answer.moves.length > 0 && answer.distance > 0;
  const show = (id, shown) => { $(id).hidden = !shown; };
  const enable = (id, enabled) => { $(id).disabled = !enabled; };
  enable('back', state.steps.canGoBack());
  enable('forward', state.steps.canGoForward());
  show('best-move', studying);
  enable('best-move', playable);
  show('training', studying);
  enable('training', playable);
  show('hint', !studying);
  show('end-training', !studying);
  show('next-puzzle', !studying || state.finished !== null);
  for (const id of ['solution', 'edit', 'start', 'house', 'clear', 'mirror', 'random-form', 'position-form'])
    show(id, studying);
  enable('solution', state.solution !== null || playable);
  $('solution').textContent = text(state.solution === null ? 'showSolution' : 'stop');
  $('edit').setAttribute('aria-pressed', String(state.editing));
  $('menu-button').setAttribute('aria-expanded', String(state.menu));
  show('menu', state.menu);
  $('random-label').textContent = format('randomDistance', MostRandomDistance);
  $('random-distance').max = String(MostRandomDistance);
  show('legend', studying && all);
  const chooser = $('variant');
  show('variant-choice', state.variants.length > 1);
  if (chooser.options.length !== state.variants.length) {
    chooser.replaceChildren(...state.variants.map((v) => new Option(v.name, v.name)));
  }
  for (const option of chooser.options) {
    const listed = state.variants.find((v) => v.name === option.value);
    option.textContent = format('variantName', listed.size, listed.pieces);
  }
  chooser.value = state.v.name;
  const dialog = $('explain');
  if (state.explain && !dialog.open) dialog.showModal();
  if (!state.explain && dialog.open) dialog.close();
}

function renderSummary() {
  const training = state.finished;
  $('summary').hidden = !state.summary || training === null;
  if ($('summary').hidden) return;
  const lines = training.summary().concat(scoreText(training.optimum, training.score));
  $('summary-text').replaceChildren(...lines.map((line) => {
    const paragraph = document.createElement('p');
    paragraph.textContent = line;
    return paragraph;
  }));
  $('replay').hidden = training.firstMistake() === null;
}
