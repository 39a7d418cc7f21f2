// The page's one state: everything the screen shows is drawn from it by
// render(), and only the actions change it.

import { Default, positionOf } from './position.js';
import { Steps } from './steps.js';

// The greatest distance a random puzzle is drawn from, as the window has it.
export const MostRandomDistance = 16;

export const state = {
  v: Default,           // the variant shown
  variants: [],         // the variants the server lists; [] for a server of one
  pieces: positionOf(Default, Default.start),
  answer: null,         // the analysis of `pieces` when it has its pieces and came
  lastAnswer: null,     // the analysis shown last, its rows greyed while no other is
  busy: false,          // an analysis is asked for
  request: 0,           // the number of the newest request that changes the board
  error: null,          // {message: [textKey, ...values], retry: function or null}
  note: null,           // a message that is no error, [textKey, ...values]
  steps: new Steps(),
  chain: '',            // names this tab's chain of steps, for the last one kept
  editing: false,
  chosen: -1,           // the piece chosen for a move, or -1
  mark: null,           // the path marked on the board (a row pointed at, a hint)
  training: null,
  finished: null,       // the training finished last
  summary: false,       // its summary is shown
  solution: null,       // the timer of the best line being played
  grade: null,          // a training move's grade shown a moment: {name, cost}
  menu: false,          // the menu of the other actions is open
  explain: false,       // the explanation is open
  randomDistance: 10,
};
