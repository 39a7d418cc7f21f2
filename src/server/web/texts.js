// Every text the page shows, in Russian (the window's own language) and
// English; the window's texts where the page says the same thing. A text
// with %1, %2 ... gets its values through format().

const ru = {
  title: 'Лесенка',
  distance: 'Расстояние до дома',
  pieceCount: 'Число фишек не равно 10',
  moveHeader: 'Ход',
  totalHeader: 'До дома',
  movesTable: 'Ходы и число ходов до дома после них',
  board: 'Доска',
  piece: 'фишка',
  empty: 'пусто',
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
  copyLink: 'Копировать ссылку',
  linkCopied: 'Ссылка скопирована.',
  linkNotCopied: 'Ссылку не удалось скопировать; она в адресной строке.',
  randomPuzzle: 'Случайная задача',
  randomDistance: 'Расстояние до дома (от 1 до 16):',
  training: 'Тренировка',
  hint: 'Подсказка',
  endTraining: 'Закончить тренировку',
  language: 'Язык',
  rules: 'Правила и клавиши',
  rulesText: 'Десять фишек нужно привести в дом, обведённый красным (e8 f8 g8 h8 f7 g7 h7 g6 h6 h5). ' +
    'Ход: фишка шагает на соседнее пустое поле в любом из восьми направлений или прыгает через ' +
    'соседнюю фишку на пустое поле за ней; прыжки можно продолжать, и каждый прыжок цепочки уже ход.',
  usageText: 'В таблице — все ходы с числом ходов до дома после них (зелёный — лучший, жёлтый — на ' +
    'один больше, оранжевый — на два), на фишках — лучший итог их ходов. Ход делается щелчком по ' +
    'строке или щелчком по фишке, затем по полю; «Правка доски» — щелчок ставит или снимает фишку. ' +
    'Кнопки браузера «Назад» и «Вперёд» отменяют и возвращают ходы, ссылка открывает ту же позицию.',
  keysText: 'Пробел — лучший ход, ↑ и ↓ — выбор хода, Enter — сделать его, Z и Y — назад и вперёд, ' +
    'S — показать решение (любая клавиша остановит), N — начальная позиция, R — случайная задача, ' +
    'E — правка доски, T — тренировка, H — подсказка, Esc — закончить тренировку.',
  trainingNeedsPosition: 'Тренировка начинается с позиции из десяти фишек, которые ещё не в доме.',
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
  unknownSquare: 'Нет поля %1: поля — от c3 до h8.',
  squareTwice: 'Поле %1 названо дважды.',
  noIndex: 'Номер позиции пуст.',
  notAnIndex: '%1 — не номер позиции.',
  indexOutOfRange: 'Номера позиций — от 0 до %2, а не %1.',
  quoted: '«%1»',
  badLink: 'В ссылке нет позиции.',
  noAnswer: 'Сервер не ответил. Попробуйте ещё раз.',
  refused: 'Сервер не принял запрос (код %1).',
  refusedBecause: 'Сервер не принял запрос (код %1).',
};

const en = {
  title: 'Staircase',
  distance: 'Distance to the house',
  pieceCount: 'The number of pieces is not 10',
  moveHeader: 'Move',
  totalHeader: 'To the house',
  movesTable: 'The moves and the moves to the house after them',
  board: 'Board',
  piece: 'piece',
  empty: 'empty',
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
  copyLink: 'Copy the link',
  linkCopied: 'The link is copied.',
  linkNotCopied: 'The link could not be copied; it is in the address bar.',
  randomPuzzle: 'Random puzzle',
  randomDistance: 'Distance to the house (1 to 16):',
  training: 'Training',
  hint: 'Hint',
  endTraining: 'End the training',
  language: 'Language',
  rules: 'Rules and keys',
  rulesText: 'Bring the ten pieces into the house outlined in red (e8 f8 g8 h8 f7 g7 h7 g6 h6 h5). ' +
    'A move: a piece steps onto an adjacent empty square in any of the eight directions, or jumps over ' +
    'an adjacent piece onto the empty square beyond it; jumps may go on, and every jump of a chain is ' +
    'already a move.',
  usageText: 'The list holds every move with the number of moves to the house after it (green: the ' +
    'best, yellow: one more, orange: two more), each piece the best total of its moves. A move is ' +
    'played by clicking its row, or a piece and then a square; with “Edit the board” a click puts a ' +
    'piece on a square or takes it away. The browser’s Back and Forward take moves back and again, ' +
    'and a link opens the same position.',
  keysText: 'Space: a best move, ↑ and ↓: choose a move, Enter: play it, Z and Y: back and forward, ' +
    'S: show the solution (any key stops it), N: the start position, R: a random puzzle, ' +
    'E: edit the board, T: training, H: a hint, Esc: end the training.',
  trainingNeedsPosition: 'The training starts from a position of ten pieces that are not yet in the house.',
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
  unknownSquare: 'There is no square %1: the squares are c3 to h8.',
  squareTwice: 'The square %1 is named twice.',
  noIndex: 'The position index is empty.',
  notAnIndex: '%1 is not a position index.',
  indexOutOfRange: 'Position indices run from 0 to %2, not %1.',
  quoted: '“%1”',
  badLink: 'The link holds no position.',
  noAnswer: 'The server did not answer. Please try again.',
  refused: 'The server did not take the request (status %1).',
  refusedBecause: 'The server did not take the request (status %1): %2',
};

export const Languages = { ru, en };

// The language names as the switch shows them, each in its own language.
export const LanguageNames = { ru: 'Русский', en: 'English' };

const StorageKey = 'staircase.language';

let current = 'ru';

export function language() {
  return current;
}

export function setLanguage(code, remember) {
  current = Languages[code] ? code : 'en';
  if (remember) {
    try {
      localStorage.setItem(StorageKey, current);
    } catch (e) {
      // Storage may be off (private mode): the choice then lasts for this page.
    }
  }
}

// The kept choice, else the first of the browser's languages that the page
// speaks, else English.
export function chooseLanguage() {
  let kept = null;
  try {
    kept = localStorage.getItem(StorageKey);
  } catch (e) {
    kept = null;
  }
  if (kept && Languages[kept]) return kept;
  const wanted = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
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

// A count with its word after it, in the form the language picks: Russian
// has three ("1 ход", "2 хода", "5 ходов", "21 ход"), English two.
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
  if (last >= 2 && last <= 4) return 1;
  return 2;
}

export function counted(count, word) {
  return count + ' ' + CountedWords[word][current][formOf(count)];
}

export function gradeWord(cost) {
  return cost <= 0 ? text('bestGrade') : '+' + cost;
}

// Outside text as the message quotes it: unprintable characters replaced,
// long text cut short, so that a crafted link never fills the screen.
const MostQuoted = 24;
export function quoted(value) {
  let shown = Array.from(String(value), (c) => (/[\p{Cc}\p{Cs}]/u.test(c) ? '\uFFFD' : c));
  if (shown.length > MostQuoted) shown = shown.slice(0, MostQuoted).concat('…');
  return format('quoted', shown.join(''));
}
