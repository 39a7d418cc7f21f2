// The explorer's start and its wiring: which event calls which action.

import * as act from './actions.js';
import * as api from './api.js';
import { DefaultVariant, linkVariant } from './position.js';
import { render, makeBoard } from './render.js';
import { state } from './state.js';
import { Languages, LanguageNames, chooseLanguage, setLanguage, language, text, stored } from './texts.js';

const $ = (id) => document.getElementById(id);

function applyLanguage() {
  document.documentElement.lang = language();
  for (const element of document.querySelectorAll('[data-text]')) element.textContent = text(element.dataset.text);
  for (const element of document.querySelectorAll('[data-label]')) {
    element.setAttribute('aria-label', text(element.dataset.label));
    element.title = text(element.dataset.label);
  }
  $('moves').setAttribute('aria-label', text('movesTable'));
  $('language').value = language();
  render();
}

function wireButtons() {
  const on = (id, action) => $(id).addEventListener('click', () => {
    act.stopSolution();
    action();
  });
  const clicks = {
    back: act.goBack, forward: act.goForward, 'best-move': act.playBest, edit: act.toggleEditing,
    start: act.showStart, house: act.showHouse, clear: act.clearBoard, mirror: act.mirrorBoard, share: act.share,
    'copy-record': act.copyRecord, training: act.startTraining, hint: act.showHint, 'end-training': act.endTraining,
    'next-puzzle': act.nextPuzzle, 'replay-yes': act.replayFromMistake,
    'replay-no': () => { state.summary = false; render(); },
    retry: () => state.error && state.error.retry && state.error.retry(),
  };
  for (const [id, action] of Object.entries(clicks)) on(id, action);
  $('solution').addEventListener('click', () => act.stopSolution() || act.startSolution());
  on('help', () => { state.explain = true; render(); });
  on('explain-close', act.closeExplanation);
  $('explain').addEventListener('close', () => state.explain && act.closeExplanation());
  on('menu-button', () => { state.menu = !state.menu; render(); });
  $('random-form').addEventListener('submit', (event) => {
    event.preventDefault();
    state.randomDistance = Number($('random-distance').value);
    act.randomPuzzle(state.randomDistance, false);
  });
  $('position-form').addEventListener('submit', (event) => {
    event.preventDefault();
    act.enterText($('position-input').value);
  });
  $('variant').addEventListener('change', (event) => act.chooseVariant(event.target.value));
  $('language').addEventListener('change', (event) => {
    setLanguage(event.target.value, true);
    applyLanguage();
  });
  // A press anywhere but on the solution's button stops the line being played.
  document.addEventListener('pointerdown', (event) => {
    if (!event.target.closest || !event.target.closest('#solution')) act.stopSolution();
  }, true);
  // A record or a position pasted where no field takes it is shown.
  document.addEventListener('paste', (event) => {
    if (isField(event.target)) return;
    event.preventDefault();
    act.enterText(event.clipboardData.getData('text'));
  });
}

function isField(target) {
  return target && /^(INPUT|SELECT|TEXTAREA)$/.test(target.tagName);
}

function wireMoves() {
  const table = $('moves');
  const rowOf = (element) => {
    const button = element.closest && element.closest('tr') && element.closest('tr').querySelector('.move-button');
    return button ? button : null;
  };
  const mark = (button) => {
    if (state.training !== null) return;
    state.mark = button && state.answer ? state.answer.moves[Number(button.dataset.row)].path : null;
    render();
  };
  table.addEventListener('click', (event) => {
    const button = rowOf(event.target);
    if (button && !button.disabled && state.answer) act.playMove(state.answer.moves[Number(button.dataset.row)]);
  });
  table.addEventListener('mouseover', (event) => mark(rowOf(event.target)));
  table.addEventListener('mouseleave', () => mark(table.contains(document.activeElement) ? rowOf(document.activeElement) : null));
  table.addEventListener('focusin', (event) => mark(rowOf(event.target)));
  table.addEventListener('focusout', (event) => table.contains(event.relatedTarget) || mark(null));
  table.addEventListener('keydown', (event) => {
    if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
    event.preventDefault();
    event.stopPropagation();
    const buttons = [...table.querySelectorAll('.move-button')];
    focusRow(buttons.indexOf(rowOf(event.target)) + (event.key === 'ArrowDown' ? 1 : -1));
  });
}

function focusRow(k) {
  const buttons = $('moves').querySelectorAll('.move-button');
  if (buttons.length > 0) buttons[Math.min(Math.max(k, 0), buttons.length - 1)].focus();
}

function onKey(event) {
  if (event.ctrlKey || event.altKey || event.metaKey || isField(event.target) || state.explain) return;
  if (act.stopSolution()) {
    event.preventDefault();
    return;
  }
  const onButton = event.target && /^(BUTTON|SUMMARY)$/.test(event.target.tagName);
  const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
  const studying = () => state.training === null;
  const actions = {
    ' ': act.playBest,
    z: act.goBack,
    y: act.goForward,
    s: act.startSolution,
    n: () => studying() && act.showStart(),
    r: () => studying() && act.randomPuzzle(state.randomDistance, false),
    e: act.toggleEditing,
    t: () => studying() && act.startTraining(),
    h: act.showHint,
    Escape: () => {
      state.chosen = -1;
      state.summary = false;
      state.menu = false;
      act.endTraining();
    },
    ArrowDown: () => focusRow(0),
  };
  if ((key === ' ' && onButton) || !actions[key]) return;
  event.preventDefault();
  actions[key]();
}

// The page's own history: its step in the browser's entry, its last step
// kept for the tab, so that Back and Forward never leave the page.
// An entry without a step begins a new chain of steps.
function startSteps() {
  const kept = history.state && typeof history.state.step === 'number' ? history.state : null;
  state.chain = kept && kept.chain ? kept.chain : String(Date.now());
  let last = 0;
  try {
    last = Number(sessionStorage.getItem('staircase.last.' + state.chain)) || 0;
  } catch (e) {
    last = 0;
  }
  state.steps.at = kept === null ? 0 : kept.step;
  state.steps.last = Math.max(last, state.steps.at);
  history.replaceState({ step: state.steps.at, chain: state.chain }, '', location.search === '' ? location.pathname : location.search);
}

async function start() {
  setLanguage(chooseLanguage(navigator.languages || [navigator.language || '']), false);
  for (const code of Object.keys(Languages)) {
    const option = new Option(LanguageNames[code], code);
    option.lang = code;
    $('language').append(option);
  }
  makeBoard(act.pressSquare, act.dragPiece);
  wireButtons();
  wireMoves();
  document.addEventListener('keydown', onKey);
  window.addEventListener('popstate', act.onHistory);
  startSteps();
  state.explain = stored('staircase.explained') === null;
  applyLanguage();
  // The default's position is asked for at once; another variant's waits
  // for the server's list of variants. The worker is registered once the
  // position is shown, out of the first answer's way.
  const listVariants = () => api.variants().then((variants) => {
    state.variants = variants;
    render();
  }, () => render());
  const other = linkVariant(location.search) !== DefaultVariant.name;
  if (other) await listVariants();
  const shown = act.showLink('none');
  if (!other) listVariants();
  await shown;
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('/service-worker.js').catch(() => {});
}

start();
