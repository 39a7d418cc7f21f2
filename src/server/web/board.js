// The board: an SVG picture in the window's colours (grey and olive squares,
// brown pieces, the house outlined in red, the best total in white on each
// piece, a move's path in blue), with a real button over every square so
// that a square can be pressed, named by a screen reader and reached by the
// keyboard (one tab stop; the arrow keys move between the squares).

import { squareName, squareOf, rowOf, columnOf } from './position.js';

const Svg = 'http://www.w3.org/2000/svg';
const Cell = 40;

function svgElement(name, attributes) {
  const element = document.createElementNS(Svg, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
  return element;
}

function left(square) {
  return columnOf(square) * Cell;
}

function top(square) {
  return (5 - rowOf(square)) * Cell;
}

function centre(square) {
  return [left(square) + Cell / 2, top(square) + Cell / 2];
}

export class Board {
  // `press(square)` is called when a square is pressed.
  constructor(holder, press) {
    this.svg = svgElement('svg', { viewBox: '0 0 256 256', class: 'board-picture', 'aria-hidden': 'true' });
    const squares = svgElement('g', {});
    this.pieces = [];
    this.numbers = [];
    for (let square = 0; square < 36; ++square) {
      const light = (rowOf(square) + columnOf(square)) % 2 === 0;
      squares.append(svgElement('rect', {
        x: left(square), y: top(square), width: Cell, height: Cell,
        class: light ? 'square-light' : 'square-dark',
      }));
      const [x, y] = centre(square);
      this.pieces.push(svgElement('circle', { cx: x, cy: y, r: 15, class: 'piece', visibility: 'hidden' }));
      const number = svgElement('text', { x, y: y + 5, class: 'piece-number', 'text-anchor': 'middle' });
      this.numbers.push(number);
    }
    squares.append(svgElement('rect', { x: 0, y: 0, width: 240, height: 240, class: 'board-frame' }));
    // The staircase round e8 f8 g8 h8, f7 g7 h7, g6 h6 and h5.
    const house = svgElement('path', {
      d: 'M80 0V40H120V80H160V120H200V160H240V0Z',
      class: 'house-outline',
    });
    const labels = svgElement('g', { class: 'board-label' });
    for (let j = 0; j < 6; ++j) {
      const rank = svgElement('text', { x: 248, y: j * Cell + 25, 'text-anchor': 'middle' });
      rank.textContent = String(8 - j);
      const file = svgElement('text', { x: j * Cell + 20, y: 252, 'text-anchor': 'middle' });
      file.textContent = 'cdefgh'[j];
      labels.append(rank, file);
    }
    this.marks = svgElement('g', { class: 'move-mark' });
    this.chosen = svgElement('circle', { r: 18, class: 'chosen-piece', visibility: 'hidden' });
    this.grade = svgElement('g', { class: 'grade-mark', visibility: 'hidden' });
    this.gradeDisc = svgElement('circle', { r: 11 });
    this.gradeText = svgElement('text', { 'text-anchor': 'middle' });
    this.grade.append(this.gradeDisc, this.gradeText);
    this.svg.append(squares, house, labels, ...this.pieces, ...this.numbers, this.marks, this.chosen, this.grade);

    // The buttons lie over the squares, rank 8 first as the board reads.
    this.grid = document.createElement('div');
    this.grid.className = 'squares';
    this.grid.setAttribute('role', 'group');
    this.buttons = new Array(36);
    for (let row = 5; row >= 0; --row) {
      for (let column = 0; column < 6; ++column) {
        const square = row * 6 + column;
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'square-button';
        button.tabIndex = square === 0 ? 0 : -1;
        button.dataset.square = squareName(square);
        button.addEventListener('click', () => press(square));
        button.addEventListener('keydown', (event) => this.moveFocus(event, square));
        this.buttons[square] = button;
        this.grid.append(button);
      }
    }
    holder.append(this.svg, this.grid);
  }

  // Arrow keys go from square to square; the one focused keeps the tab stop.
  moveFocus(event, square) {
    const steps = { ArrowUp: 6, ArrowDown: -6, ArrowLeft: -1, ArrowRight: 1 };
    const step = steps[event.key];
    if (step === undefined || event.ctrlKey || event.altKey || event.metaKey) return;
    const row = rowOf(square);
    const column = columnOf(square);
    const target = square + step;
    if (target < 0 || target > 35) return;
    if (Math.abs(step) === 1 && rowOf(target) !== row) return;
    if (Math.abs(step) === 6 && columnOf(target) !== column) return;
    event.preventDefault();
    event.stopPropagation();
    this.buttons[square].tabIndex = -1;
    this.buttons[target].tabIndex = 0;
    this.buttons[target].focus();
  }

  // The pieces, with the best total on each where `bests` gives one.
  draw(pieces, bests, words) {
    this.grid.setAttribute('aria-label', words.board);
    for (let square = 0; square < 36; ++square) {
      const name = squareName(square);
      this.pieces[square].setAttribute('visibility', pieces[square] ? 'visible' : 'hidden');
      const best = pieces[square] && bests ? bests[name] : null;
      this.numbers[square].textContent = best === null || best === undefined ? '' : String(best);
      this.buttons[square].setAttribute('aria-label', name + ', ' + (pieces[square] ? words.piece : words.empty));
    }
  }

  // A move's mark: a ring round the piece that moves, a line through every
  // square landed on, a dot on each and a larger one where it ends.
  markPath(path) {
    this.marks.replaceChildren();
    if (!path || path.length < 2) return;
    const points = path.map((name) => centre(squareOf(name)).join(',')).join(' ');
    const [x0, y0] = centre(squareOf(path[0]));
    this.marks.append(
      svgElement('circle', { cx: x0, cy: y0, r: 18, class: 'mark-ring' }),
      svgElement('polyline', { points, class: 'mark-line-edge' }),
      svgElement('polyline', { points, class: 'mark-line' }),
    );
    path.slice(1).forEach((name, k) => {
      const [x, y] = centre(squareOf(name));
      this.marks.append(svgElement('circle', { cx: x, cy: y, r: k === path.length - 2 ? 7 : 4, class: 'mark-dot' }));
    });
  }

  // The ring round the piece chosen for the next move, or none (-1).
  choose(square) {
    if (square < 0) {
      this.chosen.setAttribute('visibility', 'hidden');
      return;
    }
    const [x, y] = centre(square);
    this.chosen.setAttribute('cx', x);
    this.chosen.setAttribute('cy', y);
    this.chosen.setAttribute('visibility', 'visible');
  }

  // A training move's grade on the square it reached, in the totals' colours.
  showGrade(name, cost) {
    if (name === null) {
      this.grade.setAttribute('visibility', 'hidden');
      return;
    }
    const [x, y] = centre(squareOf(name));
    this.gradeDisc.setAttribute('cx', x + 10);
    this.gradeDisc.setAttribute('cy', y - 10);
    this.gradeDisc.setAttribute('class', 'total-' + Math.min(Math.max(cost, 0), 2));
    this.gradeText.setAttribute('x', x + 10);
    this.gradeText.setAttribute('y', y - 6);
    this.gradeText.textContent = cost <= 0 ? '✓' : '+' + cost;
    this.grade.setAttribute('visibility', 'visible');
  }
}
