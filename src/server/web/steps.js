// The page's own history: one entry per position shown, numbered by step
// as the browser's history entries carry them, each with the move that led
// to it (none where the position was set up). Back and Forward stay inside
// it, and the record of the line played is read from it.

export class Steps {
  constructor() {
    this.entries = [];  // step -> {key, move (path of square names) or null}
    this.at = 0;
    this.last = 0;      // the last step that Forward reaches
  }

  // A position reached from the shown step: the steps after it are dropped.
  push(key, move) {
    if (this.entries.length > 0) ++this.at;
    this.entries.length = this.at;
    this.entries.push({ key, move: move || null });
    this.last = this.at;
    return this.at;
  }

  // The shown entry corrected in place (the squares an index stood for).
  replace(key) {
    if (this.entries.length === 0) return this.push(key, null);
    this.entries[this.at] = { key, move: this.entries[this.at].move };
    return this.at;
  }

  // The browser went to `step`, whose position is `key`; an entry not known
  // (a page loaded again) is taken as set up.
  goTo(step, key) {
    this.at = step;
    const known = this.entries[step];
    if (!known || known.key !== key) this.entries[step] = { key, move: null };
    if (step > this.last) this.last = step;
  }

  canGoBack() {
    return this.at > 0;
  }

  canGoForward() {
    return this.at < this.last;
  }

  // The line the shown step belongs to: from where it was last set up, with
  // every move made from there (those after the shown step too).
  line() {
    let start = this.at;
    while (start > 0 && this.entries[start] && this.entries[start].move) --start;
    const moves = [];
    for (let step = start + 1; step <= this.last && this.entries[step] && this.entries[step].move; ++step)
      moves.push({ step, key: this.entries[step].key, move: this.entries[step].move });
    return { start: this.entries[start] ? this.entries[start].key : '', startStep: start, moves };
  }
}
