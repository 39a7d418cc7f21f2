// Every text the page shows, in Russian (the window's language) and
// English. A text with %1, %2 ... gets its values through format().

const ru = {
  title: 'Лесенка',
  distance: 'Расстояние до дома',
  legend: 'Число на фишке — лучший итог её ходов.',
  pieceCount: 'Число фишек не равно %1',
  moveHeader: 'Ход',
  totalHeader: 'Ходов до дома после него',
  movesTable: 'Ходы и число ходов до дома после них',
  board: 'Доска',
  piece: 'фишка',
  empty: 'пусто',
  target: 'можно пойти',
  rowLabel: '%1, до дома %2',
  back: 'Назад',
  forward: 'Вперёд',
  bestMove: 'Лучший ход',
  showSolution: 'Показать решение',
  stop: 'Остановить',
  start: 'Начальная позиция',
  house: 'Дом',
  clear: 'Очистить',
  mirror: 'Отразить',
  edit: 'Правка доски',
  share: 'Поделиться',
  linkCopied: 'Ссылка скопирована.',
  linkNotCopied: 'Ссылку не удалось скопировать; она в адресной строке.',
  randomPuzzle: 'Случайная задача',
  randomDistance: 'Расстояние (1–%1)',
  training: 'Тренировка',
  hint: 'Подсказка',
  endTraining: 'Закончить',
  nextPuzzle: 'Следующая задача',
  menu: 'Ещё',
  help: 'Как играть',
  close: 'Понятно',
  language: 'Язык',
  variant: 'Вариант',
  variantName: '%1×%1, %2 фишек',
  positionInput: 'Позиция, номер или запись',
  show: 'Показать',
  copyRecord: 'Копировать запись',
  recordCopied: 'Запись партии скопирована.',
  recordNotCopied: 'Запись не удалось скопировать.',
  badRecordMove: 'Ход %1 записи (%2) — не ход этой позиции; запись показана до него.',
  rulesText: 'Фишки нужно привести в дом, обведённый красным. Ход — шаг на соседнее пустое поле (в любую из ' +
    'восьми сторон) или прыжок через соседнюю фишку на пустое поле за ней; прыжки можно продолжать, и каждый ' +
    'прыжок цепочки — уже ход.',
  usageText: 'Расстояние до дома — число ходов при лучшей игре; в списке — каждый ход и сколько ходов до дома ' +
    'после него (зелёный — лучший, жёлтый — на один больше, оранжевый — на два). Ход: строка списка, фишка и ' +
    'поле (точки — куда можно) или перетаскивание. В тренировке итоги скрыты, ходы оцениваются.',
  keysText: 'Клавиши: пробел — лучший ход, ↑ ↓ — ходы, Z, Y — назад, вперёд, S — решение, N — начало, ' +
    'R — случайная задача, E — правка, T — тренировка, H — подсказка, Esc — конец.',
  trainingNeedsPosition: 'Тренировка начинается с позиции, фишки которой ещё не в доме.',
  replayQuestion: 'Показать лучшее решение с первой ошибки?',
  yes: 'Да',
  no: 'Нет',
  summaryReached: 'Дом достигнут за %1, меньше всего нужно %2.',
  summaryBestMoves: 'Лучших ходов: %1 из %2.',
  summaryHints: 'Подсказок: %1.',
  summaryCostlyMoves: 'Ходы с потерей: %1.',
  costlyMove: 'ход %1, %2, потеря %3',
  scoreLine: '%1: %2, без потерь %3, лучшая серия %4',
  trainingCaption: 'Тренировка: %1 до дома',
  trainingLastMove: 'ход %1: %2',
  bestGrade: 'лучший',
  titleDistance: '%1 до дома — %2',
  chooseFirst: 'На %1 нет фишки: сначала выберите фишку.',
  noMoveTo: 'Фишке с %1 не попасть на %2: туда не ведёт ни шаг, ни цепочка прыжков.',
  noMoveOf: 'У фишки на %1 нет хода.',
  unknownSquare: 'Нет поля %1: поля — от %2 до h8.',
  squareTwice: 'Поле %1 названо дважды.',
  noIndex: 'Позиция не задана.',
  notAnIndex: '%1 — не номер позиции.',
  indexOutOfRange: 'Номера позиций — от 0 до %2, а не %1.',
  unknownVariant: 'Нет варианта %1; есть: %2.',
  quoted: '«%1»',
  badLink: 'В ссылке нет позиции.',
  noAnswer: 'Сервер не ответил.',
  refused: 'Сервер не принял запрос (код %1).',
  refusedBecause: 'Сервер не принял запрос (код %1).',
  retry: 'Повторить',
};

const en = {
  title: 'Staircase',
  distance: 'Distance to the house',
  legend: 'The number on a piece is the best total of its moves.',
  pieceCount: 'The number of pieces is not %1',
  moveHeader: 'Move',
  totalHeader: 'Moves to the house after it',
  movesTable: 'The moves and the moves to the house after them',
  board: 'Board',
  piece: 'piece',
  empty: 'empty',
  target: 'a move goes here',
  rowLabel: '%1, to the house %2',
  back: 'Back',
  forward: 'Forward',
  bestMove: 'Best move',
  showSolution: 'Show the solution',
  stop: 'Stop',
  start: 'Start position',
  house: 'House',
  clear: 'Clear',
  mirror: 'Mirror',
  edit: 'Edit the board',
  share: 'Share',
  linkCopied: 'The link is copied.',
  linkNotCopied: 'The link could not be copied; it is in the address bar.',
  randomPuzzle: 'Random puzzle',
  randomDistance: 'Distance (1–%1)',
  training: 'Training',
  hint: 'Hint',
  endTraining: 'End',
  nextPuzzle: 'Next puzzle',
  menu: 'More',
  help: 'How to play',
  close: 'Got it',
  language: 'Language',
  variant: 'Variant',
  variantName: '%1×%1, %2 pieces',
  positionInput: 'Position, index or record',
  show: 'Show',
  copyRecord: 'Copy the record',
  recordCopied: 'The record of the line is copied.',
  recordNotCopied: 'The record could not be copied.',
  badRecordMove: 'Move %1 of the record (%2) is no move of its position; the record is shown up to it.',
  rulesText: 'Bring the pieces into the house outlined in red. A move: a step onto an adjacent empty square ' +
    '(in any of the eight directions) or a jump over an adjacent piece onto the empty square beyond it; jumps ' +
    'may go on, and every jump of a chain is already a move.',
  usageText: 'The distance to the house is the moves best play needs; the list holds every move and the moves ' +
    'to the house after it (green: the best, yellow: one more, orange: two more). To move: a row, a piece and ' +
    'a square (dots show where it can go), or a drag. In training the totals are hidden and moves are graded.',
  keysText: 'Keys: Space a best move, ↑ ↓ the moves, Z, Y back, forward, S the solution, N the start, ' +
    'R a random puzzle, E editing, T training, H a hint, Esc the end.',
  trainingNeedsPosition: 'The training starts from a position whose pieces are not yet in the house.',
  replayQuestion: 'Show the best solution from the first mistake?',
  yes: 'Yes',
  no: 'No',
  summaryReached: 'The house reached in %1; the fewest needed: %2.',
  summaryBestMoves: 'Best moves: %1 of %2.',
  summaryHints: 'Hints: %1.',
  summaryCostlyMoves: 'Moves that cost more: %1.',
  costlyMove: 'move %1, %2, cost %3',
  scoreLine: '%1: %2, %3 without a loss, best streak %4',
  trainingCaption: 'Training: %1 to the house',
  trainingLastMove: 'move %1: %2',
  bestGrade: 'best',
  titleDistance: '%1 to the house — %2',
  chooseFirst: 'There is no piece on %1: choose a piece first.',
  noMoveTo: 'The piece on %1 cannot reach %2: no step and no chain of jumps ends there.',
  noMoveOf: 'The piece on %1 has no move.',
  unknownSquare: 'There is no square %1: the squares are %2 to h8.',
  squareTwice: 'The square %1 is named twice.',
  noIndex: 'No position is given.',
  notAnIndex: '%1 is not a position index.',
  indexOutOfRange: 'Position indices run from 0 to %2, not %1.',
  unknownVariant: 'There is no variant %1; there are: %2.',
  quoted: '“%1”',
  badLink: 'The link holds no position.',
  noAnswer: 'The server did not answer.',
  refused: 'The server did not take the request (status %1).',
  refusedBecause: 'The server did not take the request (status %1): %2',
  retry: 'Try again',
};

export const Languages = { ru, en };

// Each language named in its own words, as the switch shows it.
export const LanguageNames = { ru: 'Русский', en: 'English' };

const StorageKey = 'staircase.language';
let current = 'ru';

export function language() {
  return current;
}

export function setLanguage(code, remember) {
  current = Languages[code] ? code : 'en';
  if (remember) store(StorageKey, current);
}

// localStorage may be off (private mode): then nothing is kept.
export function stored(key) {
  try {
    return localStorage.getItem(key);
  } catch (e) {
    return null;
  }
}

export function store(key, value) {
  try {
    localStorage.setItem(key, value);
  } catch (e) {
    // Kept for this page only.
  }
}

// The kept choice, else the first of the browser's languages that the page
// speaks, else English.
export function chooseLanguage(wanted) {
  const kept = stored(StorageKey);
  if (kept && Languages[kept]) return kept;
  for (const tag of wanted) {
    const primary = String(tag).toLowerCase().split('-')[0];
    if (Languages[primary]) return primary;
  }
  return 'en';
}

export function text(key) {
  return Languages[current][key];
}

export function format(key, ...values) {
  return text(key).replace(/%(\d)/g, (all, n) => {
    const value = values[Number(n) - 1];
    return value === undefined ? all : String(value);
  });
}

// A count with its word in the form the language picks: Russian has three
// ("1 ход", "2 хода", "5 ходов", "21 ход"), English two.
const CountedWords = {
  moves: { ru: ['ход', 'хода', 'ходов'], en: ['move', 'moves', 'moves'] },
  tries: { ru: ['попытка', 'попытки', 'попыток'], en: ['try', 'tries', 'tries'] },
};

function formOf(count) {
  if (current === 'en') return count === 1 ? 0 : 2;
  const lastTwo = count % 100;
  const last = count % 10;
  if (lastTwo >= 11 && lastTwo <= 14) return 2;
  if (last === 1) return 0;
  return last >= 2 && last <= 4 ? 1 : 2;
}

export function counted(count, word) {
  return count + ' ' + CountedWords[word][current][formOf(count)];
}

export function gradeWord(cost) {
  return cost <= 0 ? text('bestGrade') : '+' + cost;
}

// Outside text as a message quotes it: unprintable characters replaced,
// long text cut short, so that a crafted link never fills the screen.
const MostQuoted = 24;
export function quoted(value) {
  let shown = Array.from(String(value), (c) => (/[\p{Cc}\p{Cs}]/u.test(c) ? '\uFFFD' : c));
  if (shown.length > MostQuoted) shown = shown.slice(0, MostQuoted).concat('…');
  return format('quoted', shown.join(''));
}
