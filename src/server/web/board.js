// The board: an SVG picture in the window's colours (grey and olive squares,
// brown pieces, the house outlined in red, the best total on each piece, a
// move's path in blue, dots where the chosen piece can go), with a real
// button over every square so that a square can be pressed, named by a
// screen reader and reached by the keyboard (one tab stop; the arrow keys
// go from square to square). Pointer events (mouse, pen and touch) press a
// square or drag a piece to another.

import { squareName, squareOf } from './position.js';

const Svg = 'http://www.w3.org/2000/svg';
const Cell = 40;
const Margin = 16;  // the labels' strip right of and below the squares
const DragPixels = 6;

function svg(name, attributes) {
  const element = document.createElementNS(Svg, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
  return element;
}

export class Board {
  // `press(square)` for a press, `drag(from, to)` for a piece dragged.
  constructor(holder, press, drag) {
    this.holder = holder;
    this.press = press;
    this.drag = drag;
    this.v = null;
    this.pointer = null;
  }

  // Where the centre of a square lies in the picture.
  centre(square) {
    const n = this.v.size;
    return [(square % n) * Cell + Cell / 2, (n - 1 - Math.floor(square / n)) * Cell + Cell / 2];
  }

  // A new picture and new buttons for the variant's board.
  build(v) {
    this.v = v;
    const n = v.size;
    const side = n * Cell;
    this.svg = svg('svg', { viewBox: `0 0 ${side + Margin} ${side + Margin}`, class: 'board-picture', 'aria-hidden': 'true' });
    const squares = svg('g', {});
    const labels = svg('g', { class: 'board-label' });
    this.pieces = [];
    this.numbers = [];
    this.dots = [];
    for (let s = 0; s < v.count; ++s) {
      const [x, y] = this.centre(s);
      squares.append(svg('rect', {
        x: x - Cell / 2, y: y - Cell / 2, width: Cell, height: Cell,
        class: (Math.floor(s / n) + s % n) % 2 === 0 ? 'square-light' : 'square-dark',
      }));
      this.pieces.push(svg('circle', { cx: x, cy: y, r: 15, class: 'piece', visibility: 'hidden' }));
      this.numbers.push(svg('text', { x, y: y + 5, class: 'piece-number', 'text-anchor': 'middle' }));
      this.dots.push(svg('circle', { cx: x, cy: y, r: 6, class: 'target-dot', visibility: 'hidden' }));
    }
    squares.append(svg('rect', { x: 0, y: 0, width: side, height: side, class: 'board-frame' }));
    for (let j = 0; j < n; ++j) {
      const rank = svg('text', { x: side + Margin / 2, y: j * Cell + 25, 'text-anchor': 'middle' });
      rank.textContent = String(8 - j);
      const file = svg('text', { x: j * Cell + 20, y: side + 12, 'text-anchor': 'middle' });
      file.textContent = v.files[j];
      labels.append(rank, file);
    }
    this.marks = svg('g', { class: 'move-mark' });
    this.chosen = svg('circle', { r: 18, class: 'chosen-piece', visibility: 'hidden' });
    this.grade = svg('g', { class: 'grade-mark', visibility: 'hidden' });
    this.gradeDisc = svg('circle', { r: 11 });
    this.gradeText = svg('text', { 'text-anchor': 'middle' });
    this.grade.append(this.gradeDisc, this.gradeText);
    this.ghost = svg('circle', { r: 15, class: 'piece ghost', visibility: 'hidden' });
    this.svg.append(squares, this.houseOutline(), labels, ...this.pieces, ...this.numbers, ...this.dots, this.marks,
      this.chosen, this.grade, this.ghost);

    // The buttons lie over the squares, rank 8 first as the board reads.
    this.grid = document.createElement('div');
    this.grid.className = 'squares';
    this.grid.setAttribute('role', 'group');
    this.grid.style.setProperty('--n', n);
    this.grid.style.setProperty('--part', `${(100 * side) / (side + Margin)}%`);
    this.buttons = new Array(v.count);
    for (let row = n - 1; row >= 0; --row) {
      for (let column = 0; column < n; ++column) {
        const s = row * n + column;
        const button = document.createElement('button');
        button.className = 'square-button';
        button.tabIndex = s === 0 ? 0 : -1;
        button.dataset.square = squareName(v, s);
        // A press by pointer is taken from the pointer's own events; the
        // keyboard's (Enter, Space) comes as a click without a pointer.
        button.addEventListener('click', (event) => event.detail === 0 && this.press(s));
        button.addEventListener('keydown', (event) => this.moveFocus(event, s));
        this.buttons[s] = button;
        this.grid.append(button);
      }
    }
    this.grid.addEventListener('pointerdown', (event) => this.pointerDown(event));
    this.grid.addEventListener('pointermove', (event) => this.pointerMove(event));
    this.grid.addEventListener('pointerup', (event) => this.pointerUp(event));
    this.grid.addEventListener('pointercancel', () => this.endDrag());
    this.holder.replaceChildren(this.svg, this.grid);
  }

  // The red outline round the house: the edges of its squares that no other
  // house square shares.
  houseOutline() {
    const inHouse = new Set(this.v.house);
    const n = this.v.size;
    let d = '';
    for (const s of this.v.house) {
      const [x, y] = this.centre(s).map((c) => c - Cell / 2);
      const row = Math.floor(s / n);
      const column = s % n;
      if (row === n - 1 || !inHouse.has(s + n)) d += `M${x} ${y}h${Cell}`;
      if (row === 0 || !inHouse.has(s - n)) d += `M${x} ${y + Cell}h${Cell}`;
      if (column === 0 || !inHouse.has(s - 1)) d += `M${x} ${y}v${Cell}`;
      if (column === n - 1 || !inHouse.has(s + 1)) d += `M${x + Cell} ${y}v${Cell}`;
    }
    return svg('path', { d, class: 'house-outline' });
  }

  squareAt(event) {
    const box = this.grid.getBoundingClientRect();
    const n = this.v.size;
    const column = Math.floor(((event.clientX - box.left) / box.width) * n);
    const row = n - 1 - Math.floor(((event.clientY - box.top) / box.height) * n);
    return column < 0 || column >= n || row < 0 || row >= n ? -1 : row * n + column;
  }

  pointerDown(event) {
    if (event.button !== 0) return;
    const s = this.squareAt(event);
    if (s < 0) return;
    this.pointer = { from: s, x: event.clientX, y: event.clientY, dragging: false, id: event.pointerId };
    if (this.grid.setPointerCapture) this.grid.setPointerCapture(event.pointerId);
  }

  pointerMove(event) {
    const p = this.pointer;
    if (!p || p.id !== event.pointerId || !this.shownPieces || !this.shownPieces[p.from]) return;
    if (!p.dragging && Math.hypot(event.clientX - p.x, event.clientY - p.y) < DragPixels) return;
    p.dragging = true;
    const box = this.svg.getBoundingClientRect();
    const scale = (this.v.size * Cell + Margin) / box.width;
    this.ghost.setAttribute('cx', (event.clientX - box.left) * scale);
    this.ghost.setAttribute('cy', (event.clientY - box.top) * scale);
    this.ghost.setAttribute('visibility', 'visible');
  }

  pointerUp(event) {
    const p = this.pointer;
    if (!p || p.id !== event.pointerId) return;
    const to = this.squareAt(event);
    this.endDrag();
    if (p.dragging && to >= 0 && to !== p.from) this.drag(p.from, to);
    else if (!p.dragging || to === p.from) this.press(p.from);
  }

  endDrag() {
    this.pointer = null;
    this.ghost.setAttribute('visibility', 'hidden');
  }

  // Arrow keys go from square to square; the one focused keeps the tab stop.
  moveFocus(event, s) {
    const n = this.v.size;
    const step = { ArrowUp: n, ArrowDown: -n, ArrowLeft: -1, ArrowRight: 1 }[event.key];
    if (step === undefined || event.ctrlKey || event.altKey || event.metaKey) return;
    const target = s + step;
    if (target < 0 || target >= this.v.count || (Math.abs(step) === 1 && Math.floor(target / n) !== Math.floor(s / n)))
      return;
    event.preventDefault();
    event.stopPropagation();
    this.buttons[s].tabIndex = -1;
    this.buttons[target].tabIndex = 0;
    this.buttons[target].focus();
  }

  // Shows `view`: {pieces, bests (name -> total) or null, chosen (-1: none),
  // targets (a Set of squares), mark (a path) or null, grade {name, cost}
  // or null, words {board, piece, empty, target}}.
  draw(view) {
    const v = this.v;
    const w = view.words;
    this.shownPieces = view.pieces;
    this.grid.setAttribute('aria-label', w.board);
    for (let s = 0; s < v.count; ++s) {
      const name = squareName(v, s);
      const piece = view.pieces[s];
      const best = piece && view.bests ? view.bests[name] : null;
      this.pieces[s].setAttribute('visibility', piece ? 'visible' : 'hidden');
      this.numbers[s].textContent = best === null || best === undefined ? '' : String(best);
      this.dots[s].setAttribute('visibility', view.targets.has(s) ? 'visible' : 'hidden');
      const label = name + ', ' + (piece ? w.piece : w.empty) + (view.targets.has(s) ? ', ' + w.target : '');
      if (this.buttons[s].getAttribute('aria-label') !== label) this.buttons[s].setAttribute('aria-label', label);
    }
    this.showChosen(view.chosen);
    this.showMark(view.mark);
    this.showGrade(view.grade);
  }

  showChosen(s) {
    this.chosen.setAttribute('visibility', s < 0 ? 'hidden' : 'visible');
    if (s < 0) return;
    const [x, y] = this.centre(s);
    this.chosen.setAttribute('cx', x);
    this.chosen.setAttribute('cy', y);
  }

  // A move's mark: a ring round the piece that moves, a line through every
  // square landed on, a dot on each and a larger one where it ends.
  showMark(path) {
    const key = path ? path.join('-') : '';
    if (this.marked === key) return;
    this.marked = key;
    this.marks.replaceChildren();
    if (!path || path.length < 2) return;
    const centres = path.map((name) => this.centre(squareOf(this.v, name)));
    const points = centres.map((c) => c.join(',')).join(' ');
    this.marks.append(
      svg('circle', { cx: centres[0][0], cy: centres[0][1], r: 18, class: 'mark-ring' }),
      svg('polyline', { points, class: 'mark-line-edge' }),
      svg('polyline', { points, class: 'mark-line' }),
    );
    centres.slice(1).forEach(([x, y], k) => {
      this.marks.append(svg('circle', { cx: x, cy: y, r: k === path.length - 2 ? 7 : 4, class: 'mark-dot' }));
    });
  }

  // A training move's grade on the square it reached, in the totals' colours.
  showGrade(grade) {
    this.grade.setAttribute('visibility', grade ? 'visible' : 'hidden');
    if (!grade) return;
    const [x, y] = this.centre(squareOf(this.v, grade.name));
    this.gradeDisc.setAttribute('cx', x + 10);
    this.gradeDisc.setAttribute('cy', y - 10);
    this.gradeDisc.setAttribute('class', 'total-' + Math.min(Math.max(grade.cost, 0), 2));
    this.gradeText.setAttribute('x', x + 10);
    this.gradeText.setAttribute('y', y - 6);
    this.gradeText.textContent = grade.cost <= 0 ? '✓' : '+' + grade.cost;
  }
}
