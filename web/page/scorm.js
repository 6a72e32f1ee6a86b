// SPDX-License-Identifier: GPL-3.0-or-later
// slate inside a school's learning platform (SCORM 1.2). When the page finds
// the platform's API in the windows around it, the platform's learner is the
// pupil: their first name and the class of the launch data sign them in;
// each scored drill goes to the gradebook (the score, the status, every
// problem as an interaction); the pupil's record in Scores.DAT and their
// newest history lines go in the suspend data, and come back into the score
// file at the next launch, on any device. Without the API none of this runs.
// The page calls start() before the module, restoreStored() once the stored
// files are open, drillsEnded() at every wait and finish() when slate ends.
'use strict';

// cmi.suspend_data is a CMIString4096; its text starts with this version.
const SUSPEND_LIMIT = 4096;
const SUSPEND_START = 'slate-suspend 1';
// The lengths of a record's class and name, at its start (common/drill/score_file.h).
const RECORD_TAG_LENGTH = 15;
const RECORD_NAME_LENGTH = 7;
const RECORD_KEY_LENGTH = RECORD_TAG_LENGTH + RECORD_NAME_LENGTH;
// How far up the windows' parents the API is looked for, as is usual.
const API_SEARCH_DEPTH = 7;
// The history's fields, in order (common/history/history_entry.h).
const HISTORY_FIELDS = ['ended', 'className', 'name', 'program', 'option', 'right', 'tried', 'problems', 'id'];

// The API in this window or a parent, then in the opener's; a window of
// another origin ends the search there.
function findScormApi(start) {
  const search = (first) => {
    let win = first;
    for (let level = 0; win && level <= API_SEARCH_DEPTH; ++level) {
      try {
        if (win.API) return win.API;
        if (win.parent === win) return null;
        win = win.parent;
      } catch (error) {
        return null;
      }
    }
    return null;
  };
  return search(start) || (start.opener ? search(start.opener) : null);
}

// "Last, First" as SCORM gives a learner's name: the first name; a name
// without a comma, its first word.
function firstName(studentName) {
  const comma = studentName.indexOf(',');
  if (comma >= 0) return studentName.slice(comma + 1).trim();
  return studentName.trim().split(/\s+/)[0] || '';
}

// The class of the launch data ("class=4B", in the form of an address's query).
function launchClass(launchData) {
  return (new URLSearchParams(launchData.trim()).get('class') || '').trim();
}

// Seconds as a CMITimespan, HHHH:MM:SS.SS.
function timespan(seconds) {
  const hundredths = Math.min(Math.round(Math.max(0, seconds) * 100), 9999 * 360000 + 359999);
  const hours = Math.floor(hundredths / 360000);
  const minutes = Math.floor(hundredths / 6000) % 60;
  const rest = hundredths % 6000;
  const two = (n) => String(n).padStart(2, '0');
  return `${String(hours).padStart(4, '0')}:${two(minutes)}:${two(Math.floor(rest / 100))}.${two(rest % 100)}`;
}

// A history field's text, its escapes undone (\\ \t \n \r \xHH, and a
// backslash kept before = + - @).
function historyText(field) {
  return field.replace(/\\(x[0-9A-Fa-f]{2}|[\\=+\-@tnr])/g, (all, escape) => {
    if (escape[0] === 'x') return String.fromCharCode(parseInt(escape.slice(1), 16));
    return { t: '\t', n: '\n', r: '\r' }[escape] || escape;
  });
}

// An entry line of the history, or null for another line (the version line,
// the header row, one cut short).
function historyEntry(line) {
  const fields = line.split('\t');
  if (fields.length < HISTORY_FIELDS.length || !/^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/.test(fields[0])) return null;
  const entry = { line };
  HISTORY_FIELDS.forEach((name, i) => { entry[name] = fields[i]; });
  entry.className = historyText(entry.className);
  entry.name = historyText(entry.name);
  return entry;
}

// A problem of the history's problems field: MINUEND-SUBTRAHEND, then
// =ANSWERS:right or :wrong when answered (the last answer counts).
function historyProblem(text) {
  const found = /^(\d+)-(\d+)(?:=([\d,]*):(right|wrong))?$/.exec(text);
  if (!found) return null;
  const answers = found[3] === undefined ? [] : found[3].split(',');
  return { difference: String(Number(found[1]) - Number(found[2])), answer: answers[answers.length - 1],
    right: found[4] === 'right' };
}

// Text that is printable ASCII, as a CMIString is, and holds no '|' (the
// separator): every other byte of its UTF-8 as %XX.
function suspendEscape(text) {
  let out = '';
  for (const byte of new TextEncoder().encode(text)) {
    out += byte >= 0x20 && byte < 0x7f && byte !== 0x25 && byte !== 0x7c ? String.fromCharCode(byte)
      : `%${byte.toString(16).toUpperCase().padStart(2, '0')}`;
  }
  return out;
}

function suspendUnescape(text) {
  const bytes = [];
  for (let i = 0; i < text.length; ++i) {
    if (text[i] === '%' && /^[0-9A-F]{2}$/.test(text.slice(i + 1, i + 3))) {
      bytes.push(parseInt(text.slice(i + 1, i + 3), 16));
      i += 2;
    } else if (text[i] === '%' || text.charCodeAt(i) > 0x7e) {
      throw new Error('a stray % or a character that is not ASCII');
    } else {
      bytes.push(text.charCodeAt(i));
    }
  }
  return new TextDecoder('utf-8', { fatal: true }).decode(new Uint8Array(bytes));
}

function base64Bytes(text) {
  return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
}

function bytesBase64(bytes) {
  return btoa(String.fromCharCode(...bytes));
}

// A record's class and name as text, without the blanks that pad them.
function recordKey(record) {
  const text = (from, to) => cp437Text(record.subarray(from, to)).replace(/ +$/, '');
  return { tag: text(0, RECORD_TAG_LENGTH), name: text(RECORD_TAG_LENGTH, RECORD_KEY_LENGTH) };
}

// A record from outside: the length of one, a class and a name of the
// characters the score file keeps, and counts of digits and blanks.
function recordFault(record) {
  if (record.length !== RECORD_LENGTH) return `${record.length} bytes, not ${RECORD_LENGTH}`;
  for (let i = 0; i < RECORD_KEY_LENGTH; ++i) {
    if (record[i] < 0x20 || record[i] === 0x7f) return 'a control character in the class or the name';
  }
  if (recordKey(record).name === '') return 'no name';
  for (let i = RECORD_KEY_LENGTH; i < RECORD_LENGTH; ++i) {
    if (record[i] !== 0x20 && (record[i] < 0x30 || record[i] > 0x39)) return 'counts that are not digits';
  }
  return null;
}

// What the suspend data holds: the record (base64) and the history lines,
// each escaped, between '|'.
function suspendText(record, lines) {
  const parts = [SUSPEND_START, record ? bytesBase64(record) : ''];
  let length = parts.join('|').length;
  const kept = [];
  // The newest lines that fit, kept oldest first.
  for (let i = lines.length - 1; i >= 0; --i) {
    const part = suspendEscape(lines[i]);
    if (length + 1 + part.length > SUSPEND_LIMIT) break;
    length += 1 + part.length;
    kept.unshift(part);
  }
  return [...parts, ...kept].join('|');
}

// The record and the lines of suspend data slate wrote; throws for other text.
function suspendParts(text) {
  const parts = text.split('|');
  if (parts[0] !== SUSPEND_START || parts.length < 2) throw new Error('not what slate keeps there');
  if (!/^[A-Za-z0-9+/]*={0,2}$/.test(parts[1])) throw new Error('its record is not base64');
  const record = parts[1] === '' ? null : base64Bytes(parts[1]);
  const fault = record && recordFault(record);
  if (fault) throw new Error(`its record has ${fault}`);
  const lines = parts.slice(2).map(suspendUnescape);
  if (lines.some((line) => historyEntry(line) === null)) throw new Error('a history line is damaged');
  return { record, lines };
}

const slateScorm = {
  api: null,
  live: false,         // initialized, not yet finished
  told: false,         // a fault of the platform's was said
  startedAt: 0,
  pupil: null,         // { tag, name } once known
  record: null,        // the pupil's Scores.DAT record
  lines: [],           // the pupil's history lines, oldest first
  historyRead: 0,      // the history's bytes already looked at
  mastery: null,
  nextInteraction: 0,
  given: [],           // the module's arguments

  // Before the module starts, with the score folder mounted.
  // The platform's session and learner, before the module starts: true
  // when the page runs in a platform.
  start() {
    this.api = findScormApi(window);
    if (!this.api) return false;
    if (!this.call('LMSInitialize', '')) {
      this.api = null;
      return false;
    }
    this.live = true;
    this.startedAt = performance.now();
    const name = firstName(this.get('cmi.core.student_name'));
    const tag = launchClass(this.get('cmi.launch_data'));
    if (name !== '') this.given.push(`--pupil=${name}`);
    if (tag !== '') this.given.push(`--class=${tag}`);
    const mastery = Number.parseFloat(this.get('cmi.student_data.mastery_score'));
    this.mastery = mastery >= 0 && mastery <= 100 ? mastery : null;
    this.nextInteraction = Number.parseInt(this.get('cmi.interactions._count'), 10) || 0;
    const status = this.get('cmi.core.lesson_status');
    if (status === '' || status === 'not attempted') this.set('cmi.core.lesson_status', 'incomplete');
    window.addEventListener('pagehide', () => this.finish());
    // Not while the page asks whether to leave (scores the browser would not
    // keep): the pupil may stay, and the session with them.
    window.addEventListener('beforeunload', (event) => {
      if (!event.defaultPrevented) this.finish();
    });
    return true;
  },
  // The pupil's record the platform kept, into the stored score file once
  // it is open, before menu1 reads it.
  restoreStored() {
    this.historyRead = slatePage.historyLength() || 0;
    return this.restore(this.get('cmi.suspend_data'));
  },
  arguments() {
    return this.given;
  },

  // --- talking to the platform ---------------------------------------------
  call(name, ...args) {
    let answer;
    let detail = name === 'LMSSetValue' ? `${args[0]}: ` : `${name}: `;
    try {
      answer = this.api[name](...args);
    } catch (error) {
      answer = false;
      detail += error.message;
    }
    if (String(answer) === 'true') return true;
    try {
      const code = String(this.api.LMSGetLastError());
      detail += `error ${code}, ${this.api.LMSGetErrorString(code)}`;
    } catch (error) {
      // A platform that cannot say why: the call's name says enough.
    }
    const what = { LMSInitialize: 'to start a session', LMSFinish: 'to end the session' }[name] ||
      'slate\'s results';
    this.fault(`The learning platform refused ${what} (${detail})`);
    return false;
  },

  // Values the platform lacks are "" (not every platform keeps every one).
  get(element) {
    try {
      return String(this.api.LMSGetValue(element) ?? '');
    } catch (error) {
      return '';
    }
  },

  set(element, value) {
    return this.live && this.call('LMSSetValue', element, String(value));
  },

  // Said once, in the strip: slate goes on, keeping what it has in this browser.
  fault(what) {
    console.warn(what);
    if (this.told) return;
    this.told = true;
    slatePage.setNotice(`${what}: slate goes on with the results in this browser, ` +
                        'but they may not reach the gradebook.', true);
  },

  // --- the record travels ------------------------------------------------------
  // The record of the last launch replaces only that pupil's record here,
  // before menu1 reads the score file; the lines come along to be kept again.
  restore(text) {
    if (text === '') return Promise.resolve();
    let parts;
    try {
      parts = suspendParts(text);
    } catch (error) {
      this.fault(`What the learning platform kept for this pupil could not be read (${error.message})`);
      return Promise.resolve();
    }
    this.lines = parts.lines;
    if (!parts.record) return Promise.resolve();
    this.record = parts.record;
    this.pupil = recordKey(parts.record);
    const old = slatePage.scoresBytes() || new Uint8Array(0);
    if (old.length % RECORD_LENGTH !== 0) {
      slatePage.setNotice('The score file in this browser is damaged: the results the learning ' +
                          'platform kept are not put in it.', true);
      return Promise.resolve();
    }
    // In place of that pupil's record only, in the stored copy too.
    return slatePage.takeFiles({ scores: parts.record });
  },

  // Where the pupil's record starts in the score file's bytes, or -1.
  recordAt(bytes) {
    if (!this.pupil) return -1;
    for (let at = 0; at + RECORD_LENGTH <= bytes.length; at += RECORD_LENGTH) {
      const key = recordKey(bytes.subarray(at, at + RECORD_LENGTH));
      if (key.tag === this.pupil.tag && key.name === this.pupil.name) return at;
    }
    return -1;
  },

  // --- drills reach the gradebook ---------------------------------------------------
  // At every wait: the history lines added since the last look are drills
  // that ended.
  drillsEnded() {
    if (!this.live) return;
    const length = slatePage.historyLength();
    if (length === null || length <= this.historyRead) {
      if (length !== null && length < this.historyRead) this.historyRead = length;
      return;
    }
    const added = slatePage.historyBytes().subarray(this.historyRead);
    const end = added.lastIndexOf(10) + 1;
    if (end === 0) return;
    this.historyRead += end;
    const entries = new TextDecoder().decode(added.subarray(0, end)).split('\n').map(historyEntry)
      .filter((entry) => entry !== null);
    if (entries.length === 0) return;
    for (const entry of entries) this.report(entry);
    this.set('cmi.suspend_data', suspendText(this.record, this.lines));
    this.call('LMSCommit', '');
  },

  report(entry) {
    this.pupil = { tag: entry.className, name: entry.name };
    const scores = slatePage.scoresBytes();
    const at = scores ? this.recordAt(scores) : -1;
    if (at >= 0) this.record = scores.slice(at, at + RECORD_LENGTH);
    this.lines = [...this.lines.filter((line) => historyEntry(line).id !== entry.id), entry.line];
    const tried = Number.parseInt(entry.tried, 10);
    const right = Number.parseInt(entry.right, 10);
    if (!(tried > 0) || !(right >= 0)) return;
    // As the drill's own results say it (common/drill/score_file.cpp).
    const raw = Math.floor((right / tried) * 100 + 0.5);
    this.set('cmi.core.score.raw', raw);
    this.set('cmi.core.score.min', 0);
    this.set('cmi.core.score.max', 100);
    const status = this.mastery === null ? 'completed' : raw >= this.mastery ? 'passed' : 'failed';
    this.set('cmi.core.lesson_status', status);
    const time = entry.ended.slice(11);
    entry.problems.split(' ').map(historyProblem).forEach((problem, i) => {
      if (!problem || problem.answer === undefined) return;
      const n = `cmi.interactions.${this.nextInteraction++}`;
      this.set(`${n}.id`, `${entry.program}-${entry.option}-${entry.id}-${i + 1}`);
      this.set(`${n}.type`, /^\d+$/.test(problem.answer) ? 'numeric' : 'fill-in');
      this.set(`${n}.student_response`, problem.answer);
      this.set(`${n}.correct_responses.0.pattern`, problem.difference);
      this.set(`${n}.result`, problem.right ? 'correct' : 'wrong');
      this.set(`${n}.time`, time);
    });
  },

  // Quit, Stop or the page closing: the time spent, and the session ends.
  // "suspend" asks the platform to resume this attempt next time, with the
  // suspend data.
  finish() {
    if (!this.live) return;
    this.drillsEnded();
    this.set('cmi.core.session_time', timespan((performance.now() - this.startedAt) / 1000));
    this.set('cmi.core.exit', 'suspend');
    this.call('LMSFinish', '');
    this.live = false;
  },
};

window.slateScorm = slateScorm;
