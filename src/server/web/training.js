// A training as the window runs it: from a position of ten pieces, the
// totals hidden, each move graded by the table (0 for a best move, else the
// moves it cost), hints counted, and a summary at the house. The moves are
// kept with the history step each leads to, so that Back and Forward move
// through them as undo and redo do in the window, never behind the start.

import { format, counted, gradeWord, stored, store } from './texts.js';

export class Training {
  constructor(optimum, startStep) {
    this.optimum = optimum;
    this.startStep = startStep;
    this.moves = [];  // {path, cost, distanceAfter, step, before}
    this.shown = 0;   // how many of them lead up to the shown step
    this.hints = 0;
  }

  // A move played from the shown step: later moves (undone ones) are dropped.
  add(move) {
    this.moves.length = this.shown;
    this.moves.push(move);
    this.shown = this.moves.length;
  }

  // The browser went to `step`: false when that is before the training.
  goTo(step) {
    if (step < this.startStep) return false;
    let shown = 0;
    while (shown < this.moves.length && this.moves[shown].step <= step) ++shown;
    this.shown = shown;
    return true;
  }

  lastMove() {
    return this.shown > 0 ? this.moves[this.shown - 1] : null;
  }

  reachedHouse() {
    const last = this.lastMove();
    return last !== null && last.distanceAfter === 0;
  }

  caption() {
    let caption = format('trainingCaption', counted(this.optimum, 'moves'));
    const last = this.lastMove();
    if (last) caption += ' — ' + format('trainingLastMove', this.shown, gradeWord(last.cost));
    return caption;
  }

  // The first move that cost, or null when all were best.
  firstMistake() {
    for (let k = 0; k < this.shown; ++k) if (this.moves[k].cost > 0) return this.moves[k];
    return null;
  }

  // The summary's sentences, each a line.
  summary() {
    const played = this.moves.slice(0, this.shown);
    const best = played.filter((move) => move.cost <= 0).length;
    const lines = [format('summaryReached', counted(played.length, 'moves'), this.optimum)];
    let second = format('summaryBestMoves', best, played.length);
    if (this.hints > 0) second += ' ' + format('summaryHints', this.hints);
    lines.push(second);
    const costly = [];
    played.forEach((move, k) => {
      if (move.cost > 0) costly.push(format('costlyMove', k + 1, move.path.join('-'), counted(move.cost, 'moves')));
    });
    if (costly.length > 0) lines.push(format('summaryCostlyMoves', costly.join('; ')));
    return lines;
  }

  // Solved with best moves only and without a hint.
  optimal() {
    return this.moves.slice(0, this.shown).every((move) => move.cost <= 0) && this.hints === 0;
  }
}

// The scores per distance (and variant), kept in the browser as the window
// keeps them in its settings: tries, those solved without a loss, the
// longest run of them.
export function countScore(optimum, optimal, variant) {
  const key = 'staircase.scores' + (variant && variant !== '6x6-10' ? '.' + variant : '');
  let scores = {};
  try {
    scores = JSON.parse(stored(key) || '{}') || {};
  } catch (e) {
    scores = {};
  }
  const kept = scores[optimum];
  const score = { tries: 0, optimal: 0, streak: 0, best: 0 };
  if (kept && typeof kept === 'object')
    for (const field of Object.keys(score)) if (Number.isInteger(kept[field])) score[field] = kept[field];
  score.tries++;
  score.streak = optimal ? score.streak + 1 : 0;
  if (optimal) score.optimal++;
  score.best = Math.max(score.best, score.streak);
  scores[optimum] = score;
  store(key, JSON.stringify(scores));
  return score;
}

export function scoreText(optimum, score) {
  return format('scoreLine', counted(optimum, 'moves'), counted(score.tries, 'tries'), score.optimal, score.best);
}
