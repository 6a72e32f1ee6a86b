// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the slate module: the canvas, keys, sound, the notice
// strip, the score file and the history (kept by page-storage.js) and the
// print page. The module calls the slatePage functions from
// common/hosts/browser/page_calls.cpp.
'use strict';

// Code page 437, bytes 128 to 255: what the programs print and read.
const CP437_HIGH =
  'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐' +
  '└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0';
const PALETTE = [[0x00, 0x00, 0x00], [0x55, 0xff, 0xff], [0xff, 0x55, 0xff], [0xff, 0xff, 0xff]];
const RECORD_LENGTH = 54;
const NOTICE_MS = 10000;
// The territories whose locales print on Letter (common/printing_core/paper.cpp).
const LETTER_TERRITORIES = ['BO', 'CA', 'CL', 'CO', 'CR', 'GT', 'MX', 'NI', 'PA', 'PH', 'PR', 'SV', 'US', 'VE'];
const HISTORY_START = 'slate-history ';

// Keys without a character, as the desktop host gives them: one control
// character, or NUL and the old PC keyboard's scan code.
const NAMED_KEYS = {
  Enter: [13], Escape: [27], Backspace: [8], Tab: [9], Delete: [127],
  ArrowUp: [0, 72], ArrowDown: [0, 80], ArrowLeft: [0, 75], ArrowRight: [0, 77],
  Home: [0, 71], End: [0, 79], PageUp: [0, 73], PageDown: [0, 81], Insert: [0, 82],
  F1: [0, 59], F2: [0, 60], F3: [0, 61], F4: [0, 62], F5: [0, 63],
  F6: [0, 64], F7: [0, 65], F8: [0, 66], F9: [0, 67], F10: [0, 68],
};

function cp437Text(bytes) {
  let text = '';
  for (const b of bytes) text += b < 128 ? String.fromCharCode(b) : CP437_HIGH[b - 128];
  return text;
}

// The program's bytes for a key press, or null for one the page keeps.
function keyBytes(event) {
  if (event.ctrlKey && !event.altKey) return null;
  if (event.metaKey) return null;
  if (NAMED_KEYS[event.key]) return NAMED_KEYS[event.key];
  const chars = [...event.key];
  if (chars.length !== 1) return null;
  const code = chars[0].codePointAt(0);
  if (code >= 0x20 && code < 0x7f) return [code];
  const high = CP437_HIGH.indexOf(chars[0]);
  return high >= 0 ? [128 + high] : null;
}

const slatePage = {
  keys: [],
  keysTaken: 0,
  waitingForKey: false,
  wake: null,
  firstScreenAt: null,
  audio: null,
  gain: null,
  soundEnd: 0,
  storing: null,       // the promise of a drill being stored
  holding: true,       // storage in use: keys typed meanwhile are dropped
  storageReady: null,  // the stored files, until the first wait has them
  noticeIsFailure: false,
  unstored: false,     // scores the browser refused to store

  // --- the screen -------------------------------------------------------
  showPixels(indices) {
    const canvas = document.getElementById('screen');
    if (!this.image) {
      this.context = canvas.getContext('2d');
      this.image = this.context.createImageData(320, 200);
    }
    const data = this.image.data;
    for (let i = 0, j = 0; i < indices.length; ++i, j += 4) {
      const c = PALETTE[indices[i] & 3];
      data[j] = c[0];
      data[j + 1] = c[1];
      data[j + 2] = c[2];
      data[j + 3] = 255;
    }
    this.context.putImageData(this.image, 0, 0);
    if (this.firstScreenAt === null) this.firstScreenAt = performance.now();
  },

  // As large as the stage keeps the shape, or by whole numbers of device
  // pixels when chosen; the old shape stretches rows by 1.2.
  layout() {
    const canvas = document.getElementById('screen');
    const stage = document.getElementById('stage');
    const notice = document.getElementById('notice');
    const ratio = window.devicePixelRatio || 1;
    const rowStretch = document.getElementById('old-shape').checked ? 1.2 : 1;
    const width = stage.clientWidth * ratio;
    const height = (stage.clientHeight - notice.offsetHeight - 8) * ratio;
    const fit = Math.min(width / 320, height / (200 * rowStretch));
    const whole = document.getElementById('whole-scale').checked;
    const scale = whole ? Math.max(1, Math.floor(fit)) : Math.max(1 / ratio, fit);
    canvas.style.width = `${(320 * scale) / ratio}px`;
    canvas.style.height = `${(200 * rowStretch * scale) / ratio}px`;
  },

  toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      document.documentElement.requestFullscreen().then(() => this.keepEscape(), () => {});
    }
  },

  // In full screen the browser takes Esc to leave it; the programs need it
  // (factpage's cancel), so the page asks to keep it. Where it may not,
  // the strip says how full screen ends.
  keepEscape() {
    const keyboard = navigator.keyboard;
    const told = (text) => this.setNotice(text, false);
    if (keyboard && keyboard.lock) {
      keyboard.lock(['Escape']).then(() => told('Full screen: F11, or holding Esc down, leaves it.'),
        () => told('Full screen: Esc or F11 leaves it (Esc goes to slate again outside full screen).'));
    } else {
      told('Full screen: Esc or F11 leaves it (Esc goes to slate again outside full screen).');
    }
  },

  fullscreenChanged() {
    if (!document.fullscreenElement && navigator.keyboard && navigator.keyboard.unlock) {
      navigator.keyboard.unlock();
    }
    this.layout();
  },

  // --- keys and waiting ---------------------------------------------------
  keyDown(event) {
    if (event.key === 'F11' || (event.key === 'Enter' && event.altKey)) {
      event.preventDefault();
      if (!event.repeat) this.toggleFullscreen();
      return;
    }
    const bytes = keyBytes(event);
    if (bytes === null) return;
    event.preventDefault();
    this.takeKey(bytes);
  },

  // A key for the program, from the keyboard or a key on the screen.
  takeKey(bytes) {
    this.startSound();
    if (this.holding) return;
    if (!this.noticeIsFailure || this.ended) this.setNotice('', false);
    this.keys.push(bytes);
    if (this.wake) this.wake();
  },

  nextKey() {
    const key = this.keys.shift();
    if (!key) return [];
    ++this.keysTaken;
    return key;
  },

  // A wait costs one timer for its deadline, or none when it waits for a key only.
  // A drill the module has just written is stored first.
  suspend(timeoutMs, wantKey) {
    if (this.storageReady) {
      const ready = this.storageReady;
      this.storageReady = null;
      return ready.then(() => this.suspend(timeoutMs, wantKey));
    }
    const storing = this.storeScores();
    if (storing) {
      const start = performance.now();
      return storing.then(() => {
        slateScorm.drillsEnded();
        return this.wait(timeoutMs < 0 ? timeoutMs : Math.max(0, timeoutMs - (performance.now() - start)), wantKey);
      });
    }
    slateScorm.drillsEnded();
    return this.wait(timeoutMs, wantKey);
  },

  wait(timeoutMs, wantKey) {
    if (wantKey && this.keys.length > 0) return Promise.resolve();
    return new Promise((resolve) => {
      let timer = null;
      const done = () => {
        if (timer !== null) clearTimeout(timer);
        this.wake = null;
        this.waitingForKey = false;
        resolve();
      };
      if (timeoutMs >= 0) timer = setTimeout(done, timeoutMs);
      if (wantKey) {
        this.wake = done;
        this.waitingForKey = true;
      }
    });
  },

  // --- sound ----------------------------------------------------------------
  // Browsers allow sound only after the user did something: the first key.
  startSound() {
    if (this.audio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    this.audio = new Context();
    this.gain = this.audio.createGain();
    this.gain.connect(this.audio.destination);
    this.setVolume();
  },

  setVolume() {
    const volume = document.getElementById('volume').value;
    const muted = document.getElementById('mute').checked;
    localStorage.setItem('slate-volume', volume);
    localStorage.setItem('slate-mute', muted ? '1' : '0');
    if (this.gain) this.gain.gain.value = muted ? 0 : volume / 100;
  },

  playSamples(samples, rate) {
    if (!this.audio || samples.length === 0) return this.audio ? this.soundLeft() : -1;
    const buffer = this.audio.createBuffer(1, samples.length, rate);
    const channel = buffer.getChannelData(0);
    for (let i = 0; i < samples.length; ++i) channel[i] = samples[i] / 32768;
    const source = this.audio.createBufferSource();
    source.buffer = buffer;
    source.connect(this.gain);
    const start = Math.max(this.audio.currentTime, this.soundEnd);
    source.start(start);
    this.soundEnd = start + buffer.duration;
    return this.soundLeft();
  },

  soundLeft() {
    return this.audio ? Math.max(0, this.soundEnd - this.audio.currentTime) : 0;
  },

  // --- the notice strip -------------------------------------------------------
  // A message goes at the next key or after 10 seconds, as the window's
  // strip does; a failure, or one that lasts, stays until a key.
  setNotice(text, failure, lasting = false) {
    const strip = document.getElementById('notice');
    strip.textContent = text;
    strip.classList.toggle('failure', failure);
    this.noticeIsFailure = (failure || lasting) && text !== '';
    this.ended = false;
    clearTimeout(this.noticeTimer);
    this.noticeTimer = null;
    if (text !== '' && !this.noticeIsFailure) {
      this.noticeTimer = setTimeout(() => {
        this.noticeTimer = null;
        if (strip.textContent === text) strip.textContent = '';
      }, NOTICE_MS);
    }
  },
  noticeTimer: null,

  // After Quit or Stop: the module waits for any key to start menu1 again.
  showEnded() {
    slateScorm.finish();
    const touch = document.getElementById('show-touch-keys').checked;
    this.setNotice(`slate has ended. To start it again, ${touch ? 'tap the screen or ' : ''}` +
                   'press any key.', false, true);
    this.ended = true;
  },

  showNotice(bytes, failure) {
    this.setNotice(cp437Text(bytes), failure);
  },

  // --- the score file ------------------------------------------------------------
  // The drills the module wrote since the last wait go into the page's
  // copy (one transaction); until they are in, keys typed are dropped.
  storeScores() {
    const storing = moduleFiles.atWait();
    if (!storing) return null;
    this.holding = true;
    this.storing = storing.then(() => {
      if (!pageStorage.db) this.storageRefused('The scores could not be stored in this browser');
    }, (error) => this.storageRefused('The scores could not be stored in this browser', error))
      .finally(() => { this.holding = false; });
    return this.storing;
  },

  // Storage refused (a setting, a private window, a full disk): the scores
  // last only while the page is open, so the strip says so and closing the
  // page with scores in it asks first. The error itself goes to the console.
  storageRefused(what, error) {
    console.warn(`${what}: ${error || pageStorage.refusal}`);
    this.unstored = true;
    this.setNotice(`${what}: they last until the page closes; Download Scores.DAT keeps them.`, true);
  },

  scoresBytes() {
    const bytes = moduleFiles.latest.scores;
    return bytes.length > 0 ? bytes : null;
  },

  historyBytes() {
    const bytes = moduleFiles.latest.history;
    return bytes.length > 0 ? bytes : null;
  },

  historyLength() {
    const bytes = this.historyBytes();
    return bytes ? bytes.length : 0;
  },

  // The stored copy taken, handed to the module, before menu1 reads it.
  startStorage() {
    return moduleFiles.start().then(async (stored) => {
      if (!stored) this.storageRefused('This browser does not keep the scores');
      await classFolder.start();
      moduleFiles.take(await pageStorage.read());
    });
  },

  downloadScores() {
    const bytes = this.scoresBytes();
    if (!bytes) {
      this.setNotice('No scores are stored in this browser yet.', false);
      return;
    }
    this.save(bytes, 'Scores.DAT', 'application/octet-stream');
    this.setNotice(`Scores.DAT downloaded: ${this.records(bytes.length)}.`, false);
  },

  save(bytes, name, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  },

  records(length) {
    const count = Math.ceil(length / RECORD_LENGTH);
    return count === 1 ? '1 pupil' : `${count} pupils`;
  },

  downloadHistory() {
    const bytes = this.historyBytes();
    if (!bytes) {
      this.setNotice('No history is stored in this browser yet.', false);
      return;
    }
    this.save(bytes, 'History.tsv', 'text/tab-separated-values');
    this.setNotice(`History.tsv downloaded: ${this.drills(bytes)}.`, false);
  },

  // The entries of a history: its lines but the version line and the header row.
  drills(bytes) {
    const lines = new TextDecoder().decode(bytes).split('\n')
      .filter((line) => line !== '' && !line.startsWith(HISTORY_START) && !line.startsWith('ended\t'));
    return lines.length === 1 ? '1 drill' : `${lines.length} drills`;
  },

  isHistory(bytes) {
    return new TextDecoder().decode(bytes.subarray(0, HISTORY_START.length)) === HISTORY_START;
  },

  // Files the teacher picked: a history by its first line, else a score
  // file. Each is checked, then merged into the stored copy (a pupil's
  // record replaced, a drill added once), or, when chosen, put in place of
  // everything stored.
  async loadFiles(files, replace) {
    for (const file of files) {
      const bytes = new Uint8Array(await file.arrayBuffer());
      const history = this.isHistory(bytes);
      const fault = history ? folderRules.historyFault(bytes) : folderRules.scoreFileFault(bytes);
      if (fault) {
        this.setNotice(`${file.name} is not a score file: ${fault}. Nothing was loaded.`, true);
        continue;
      }
      if (replace) await this.replaceWith(file, bytes, history);
      else if (history) await this.loadHistory(file, bytes);
      else await this.loadScores(file, bytes);
    }
  },

  async loadHistory(file, bytes) {
    const { counts } = await this.takeFiles({ history: bytes });
    if (!counts) return;
    const { added, present, damaged } = counts.history;
    const drills = (n) => (n === 1 ? '1 drill' : `${n} drills`);
    this.setNotice(`Loaded ${file.name}: ${drills(added)} added, ${present} already here` +
                   `${damaged > 0 ? `, ${damaged} damaged ${damaged === 1 ? 'line' : 'lines'} passed over` : ''}.`,
                   false);
  },

  async loadScores(file, bytes) {
    const { counts } = await this.takeFiles({ scores: bytes });
    if (!counts) return;
    const { added, updated, unchanged } = counts.scores;
    this.setNotice(`Loaded ${file.name}: ${added === 1 ? '1 pupil' : `${added} pupils`} added, ` +
                   `${updated} updated, ${unchanged} unchanged.`, false);
  },

  // Everything stored of one kind in place of the file, after saying so.
  async replaceWith(file, bytes, history) {
    const old = history ? this.historyBytes() : this.scoresBytes();
    const what = history ? 'history' : 'results';
    const now = old ? `the ${history ? this.drills(old) : this.records(old.length)} stored in this browser`
      : `nothing (no ${what} are stored in this browser yet)`;
    const holds = history ? this.drills(bytes) : this.records(bytes.length);
    if (!window.confirm(`Replace all ${what} with ${file.name} (${holds})?
` +
                        `This removes ${now}, and cannot be undone.`)) {
      this.setNotice(`Nothing was replaced: the stored ${what} are as they were.`, false);
      return;
    }
    await this.replaceFiles(history ? { history: bytes } : { scores: bytes });
    this.setNotice(`Replaced the stored ${what} with ${file.name}: ${holds}.`, false);
  },

  // A loaded file merged into the copy, here and in the module.
  takeFiles(files) {
    return this.changeCopy(pageStorage.takeFiles(files));
  },

  replaceFiles(files) {
    return this.changeCopy(pageStorage.replaceFiles(files).then(() => ({})));
  },

  changeCopy(changing) {
    this.storing = changing.then(async (result) => {
      moduleFiles.take(await pageStorage.read());
      moduleFiles.changed();
      if (!pageStorage.db) this.storageRefused('The scores could not be stored in this browser');
      return result;
    }, (error) => {
      this.storageRefused('The scores could not be stored in this browser', error);
      return {};
    });
    return this.storing;
  },

  // --- printing ------------------------------------------------------------------
  // Pages as common/hosts/browser/browser_printer.cpp encodes them, each
  // on its own sheet: runs of text at their line and column, wide print
  // stretched.
  printPages(bytes) {
    const pages = [];
    let runs = [];
    for (let i = 0; i < bytes.length;) {
      if (bytes[i] === 255) {
        pages.push(runs);
        runs = [];
        ++i;
        continue;
      }
      const length = bytes[i + 3] | (bytes[i + 4] << 8);
      runs.push({ line: bytes[i], column: bytes[i + 1], wide: bytes[i + 2] === 1,
                  text: cp437Text(bytes.subarray(i + 5, i + 5 + length)) });
      i += 5 + length;
    }
    this.printQueue.push(pages);
    // After the program has gone on to its next wait; one dialog per job.
    if (this.printQueue.length === 1) setTimeout(() => this.printQueued(), 0);
  },
  printQueue: [],

  printQueued() {
    while (this.printQueue.length > 0) {
      this.showPrintPages(this.printQueue[0]);
      window.print();
      this.printQueue.shift();
    }
  },

  // The paper of the browser's locale, as the desktop reads LC_PAPER, or
  // the one chosen; laid out as the desktop's PDF pages: 10.5 pt type, 80
  // columns centred, 66 lines at most 11.8 pt apart with at least 30 pt
  // above and below.
  paper() {
    const chosen = document.getElementById('paper').value;
    let letter = chosen === 'letter';
    if (chosen === 'auto') {
      const region = (navigator.language || '').split('-').find((part, i) => i > 0 && /^[A-Z]{2}$/.test(part));
      letter = LETTER_TERRITORIES.includes(region);
    }
    const size = letter ? { name: 'letter', width_pt: 612, height_pt: 792 }
      : { name: 'A4', width_pt: 595.28, height_pt: 841.89 };
    const pitch_pt = Math.min(11.8, (size.height_pt - 2 * 30) / 66);
    return { ...size, pitch_pt, top_pt: (size.height_pt - 66 * pitch_pt) / 2 };
  },

  layPaper() {
    const paper = this.paper();
    const holder = document.getElementById('print-pages');
    holder.style.setProperty('--paper-width', `${paper.width_pt}pt`);
    holder.style.setProperty('--paper-height', `${paper.height_pt}pt`);
    holder.style.setProperty('--line-pitch', `${paper.pitch_pt}pt`);
    holder.style.setProperty('--top-margin', `${paper.top_pt}pt`);
    let style = document.getElementById('paper-size');
    if (!style) {
      style = document.createElement('style');
      style.id = 'paper-size';
      document.head.append(style);
    }
    style.textContent = `@page { size: ${paper.name}; margin: 0; }`;
  },

  wirePaper() {
    const select = document.getElementById('paper');
    const stored = localStorage.getItem('slate-paper');
    select.value = ['auto', 'a4', 'letter'].includes(stored) ? stored : 'auto';
    select.addEventListener('change', () => {
      localStorage.setItem('slate-paper', select.value);
      document.getElementById('stage').focus();
    });
  },

  showPrintPages(pages) {
    const holder = document.getElementById('print-pages');
    this.layPaper();
    holder.replaceChildren();
    for (const page of pages) {
      const sheet = document.createElement('div');
      sheet.className = 'page';
      const lines = Math.max(66, ...page.map((r) => r.line + 1));
      const lineElements = [];
      const columns = [];
      for (let l = 0; l < lines; ++l) {
        const line = document.createElement('div');
        line.className = 'line';
        sheet.append(line);
        lineElements.push(line);
        columns.push(0);
      }
      page.sort((a, b) => a.line - b.line || a.column - b.column);
      for (const run of page) {
        const line = lineElements[run.line];
        if (run.column > columns[run.line]) {
          line.append(' '.repeat(run.column - columns[run.line]));
        }
        if (run.wide) {
          const span = document.createElement('span');
          span.className = 'wide';
          span.style.marginRight = `${run.text.length}ch`;
          span.textContent = run.text;
          line.append(span);
        } else {
          line.append(run.text);
        }
        columns[run.line] = run.column + run.text.length * (run.wide ? 2 : 1);
      }
      holder.append(sheet);
    }
  },

  // --- the text for a screen reader --------------------------------------------
  // At each wait where the screen changed, the module hands the lines to
  // say, in UTF-8 (common/text/changed_lines.h: only the rows that changed,
  // the words of its pictures among them), so a screen reader says the
  // question, the answer typed and the praise, not the whole screen every
  // time; the offscreen live region gets them.
  textRows: [],  // the screen's text as the desktop's trace has it, trimmed

  showText(rowBytes, bytes) {
    this.textRows = [];
    for (let r = 0; r < 25; ++r) this.textRows.push(cp437Text(rowBytes.subarray(r * 40, r * 40 + 40)).trimEnd());
    const text = new TextDecoder().decode(bytes);
    const region = document.getElementById('screen-text');
    region.replaceChildren(...(text === '' ? [] : text.split('\n')).map((row) => {
      const line = document.createElement('p');
      line.textContent = row;
      return line;
    }));
  },

  // --- keys on the screen -----------------------------------------------------------
  // For a tablet or a phone: each key hands the program what the keyboard's
  // key of that name would. Shown on a touch screen, at the first tap on
  // one, or when chosen; the choice is remembered.
  touchShift: false,

  buildTouchKeys() {
    const pad = (id, keys) => {
      const holder = document.getElementById(id);
      for (const [key, label, name] of keys) {
        const button = document.createElement('button');
        button.type = 'button';
        button.dataset.key = key;
        button.textContent = label;
        if (name) button.setAttribute('aria-label', name);
        // Taken on the tap itself; the screen keeps the focus.
        button.addEventListener('pointerdown', (event) => event.preventDefault());
        button.addEventListener('click', () => this.tapKey(key));
        holder.append(button);
      }
    };
    pad('touch-digits', [...'1234567890'].map((d) => [d, d]));
    pad('touch-letters', [...[...'abcdefghijklmnopqrstuvwxyz'].map((l) => [l, l]),
      ['Shift', '⇧', 'Capital letter']]);
    pad('touch-common', [['Backspace', '⌫', 'Backspace'], ['Enter', 'Enter'],
      [' ', 'Space'], ['Escape', 'Esc'], ['letters', 'ABC', 'Letters'],
      ['keyboard', '⌨', "This device's keyboard"]]);
  },

  // The device's own keyboard, for the letters the keys here lack (ë, ç):
  // what it types into the hidden field goes to the program as the same
  // keys a keyboard gives, and the field stays empty.
  wireDeviceKeys() {
    const field = document.getElementById('device-keys');
    const typed = (text) => {
      for (const char of text) {
        const bytes = keyBytes({ key: char });
        if (bytes) this.takeKey(bytes);
      }
    };
    field.addEventListener('keydown', (event) => {
      if (!NAMED_KEYS[event.key]) return;
      event.preventDefault();
      this.takeKey(NAMED_KEYS[event.key]);
    });
    field.addEventListener('beforeinput', (event) => {
      const named = { insertLineBreak: 'Enter', insertParagraph: 'Enter', deleteContentBackward: 'Backspace' };
      if (named[event.inputType]) {
        event.preventDefault();
        this.takeKey(NAMED_KEYS[named[event.inputType]]);
      } else if (event.inputType === 'insertText' && event.data) {
        event.preventDefault();
        typed(event.data);
      }
    });
    // A keyboard that composes (an accent, then its letter) gives the letter at the end.
    field.addEventListener('compositionend', (event) => {
      typed(event.data || '');
      field.value = '';
    });
  },

  tapKey(key) {
    if (key === 'keyboard') {
      document.getElementById('device-keys').focus();
      return;
    }
    if (key === 'letters') {
      const letters = document.getElementById('touch-letters');
      letters.hidden = !letters.hidden;
      this.layout();
    } else if (key === 'Shift') {
      this.setTouchShift(!this.touchShift);
    } else {
      const typed = this.touchShift && key.length === 1 ? key.toUpperCase() : key;
      this.setTouchShift(false);
      this.takeKey(keyBytes({ key: typed }));
    }
    document.getElementById('stage').focus();
  },

  setTouchShift(on) {
    this.touchShift = on;
    for (const button of document.querySelectorAll('#touch-letters button')) {
      const key = button.dataset.key;
      if (key.length === 1) button.textContent = on ? key.toUpperCase() : key;
      if (key === 'Shift') button.classList.toggle('on', on);
    }
  },

  showTouchKeys(shown) {
    document.getElementById('show-touch-keys').checked = shown;
    document.getElementById('touch-keys').hidden = !shown;
    document.body.classList.toggle('touch', shown);
    this.layout();
  },

  wireTouchKeys() {
    this.buildTouchKeys();
    this.wireDeviceKeys();
    const box = document.getElementById('show-touch-keys');
    const stored = localStorage.getItem('slate-touch-keys');
    const coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    this.showTouchKeys(stored === null ? coarse : stored === '1');
    box.addEventListener('change', () => {
      localStorage.setItem('slate-touch-keys', box.checked ? '1' : '0');
      this.showTouchKeys(box.checked);
      document.getElementById('stage').focus();
    });
    window.addEventListener('pointerdown', (event) => {
      if (event.pointerType === 'touch' && !box.checked &&
          localStorage.getItem('slate-touch-keys') !== '0') {
        this.showTouchKeys(true);
      }
    });
  },

  // --- start ----------------------------------------------------------------------
  arguments() {
    const params = new URLSearchParams(location.search);
    const args = [];
    if (params.has('seed')) args.push(`--seed=${params.get('seed')}`);
    if (params.has('date')) args.push(`--date=${params.get('date')}`);
    if (params.has('clock')) args.push(`--clock=${params.get('clock')}`);
    return [...args, ...slateScorm.arguments()];
  },

  wire() {
    const stage = document.getElementById('stage');
    window.addEventListener('keydown', (event) => {
      const target = event.target;
      if (target !== stage && target !== document.body && target !== document.documentElement) {
        return;
      }
      this.keyDown(event);
    });
    const refocus = () => stage.focus();
    const on = (id, type, handler) => document.getElementById(id).addEventListener(type, handler);
    on('fullscreen', 'click', () => { this.toggleFullscreen(); refocus(); });
    on('old-shape', 'change', () => {
      localStorage.setItem('slate-old-shape', document.getElementById('old-shape').checked ? '1' : '0');
      this.layout();
      refocus();
    });
    on('volume', 'input', () => this.setVolume());
    on('volume', 'change', refocus);
    on('mute', 'change', () => { this.setVolume(); refocus(); });
    on('download-scores', 'click', () => { this.downloadScores(); refocus(); });
    on('download-history', 'click', () => { this.downloadHistory(); refocus(); });
    const choose = (replace) => {
      this.replacing = replace;
      document.getElementById('scores-file').click();
      refocus();
    };
    on('load-scores', 'click', () => choose(false));
    on('replace-scores', 'click', () => choose(true));
    on('scores-file', 'cancel', refocus);
    on('scores-file', 'change', (event) => {
      const files = [...event.target.files];
      event.target.value = '';
      if (files.length > 0) this.loadFiles(files, this.replacing).finally(refocus);
    });
    stage.addEventListener('pointerdown', () => {
      refocus();
      this.startSound();
      if (this.ended) this.takeKey([32]);
    });
    window.addEventListener('resize', () => this.layout());
    window.addEventListener('beforeunload', (event) => {
      if (this.unstored && this.scoresBytes()) event.preventDefault();
    });
    document.addEventListener('fullscreenchange', () => this.fullscreenChanged());
    on('whole-scale', 'change', () => {
      localStorage.setItem('slate-whole-scale', document.getElementById('whole-scale').checked ? '1' : '0');
      this.layout();
      refocus();
    });
    document.getElementById('whole-scale').checked = localStorage.getItem('slate-whole-scale') === '1';
    this.wireTouchKeys();
    this.wirePaper();
    classFolder.wire();
    document.getElementById('old-shape').checked = localStorage.getItem('slate-old-shape') === '1';
    document.getElementById('volume').value = localStorage.getItem('slate-volume') || '60';
    document.getElementById('mute').checked = localStorage.getItem('slate-mute') === '1';
    this.layout();
    refocus();
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
    // slate.html, the page in one file, runs from a disk: no worker there.
    const singleFile = document.documentElement.hasAttribute('data-single-file');
    if ('serviceWorker' in navigator && !singleFile) navigator.serviceWorker.register('sw.js').catch(() => {});
  },
};

window.slatePage = slatePage;
slatePage.wire();

// The module's code was fetched and compiled as it came while the page
// loaded (index.html starts it; a server that does not call it wasm gets it
// compiled from its bytes). The first screen waits neither for the lock on
// the score file nor for the browser's storage: they open beside it, and
// the program's first wait waits for them (suspend).
const compiledModule = window.slateCode && window.slateCode
  .catch(() => fetch('slate.wasm').then((response) => response.arrayBuffer()).then(WebAssembly.compile));

var Module = {
  canvas: document.getElementById('screen'),
  ...(compiledModule && {
    instantiateWasm(imports, receive) {
      compiledModule
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
        .catch((error) => console.warn(`slate.wasm: ${error}`));
      return {};
    },
  }),
  onRuntimeInitialized() {
    const inPlatform = slateScorm.start();
    const ready = slatePage.startStorage()
      .catch((error) => slatePage.storageRefused('This browser does not keep the scores', error))
      .then(() => (inPlatform ? slateScorm.restoreStored() : null));
    if (inPlatform || classFolder.folder()) {
      // A platform's pupil goes straight to menu1's list, which reads the
      // score file at once, and a class folder's results come first: the
      // stored files are there before the module starts.
      ready.then(() => {
        slatePage.holding = false;
        Module.callMain(slatePage.arguments());
      });
      return;
    }
    // Elsewhere the first screen comes at once (the folder is made before
    // the first await), and the first wait waits for the stored files.
    slatePage.storageReady = ready.then(() => { slatePage.holding = false; });
    Module.callMain(slatePage.arguments());
  },
  printErr(text) {
    console.warn(text);
  },
};
