// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own copy of the class's two files, Scores.DAT and History.tsv,
// as values in IndexedDB. Every change is a read, a merge by the module's
// rules (web/module/folder_calls.cpp) and a write inside one readwrite
// transaction, so tabs of the page, with or without Web Locks, never undo
// each other's results: IndexedDB runs such transactions one at a time.
// The outbox (drills still to reach the class folder) lives in the same
// database, and a drill goes into it in the same transaction that keeps it
// here.
'use strict';

const STORAGE_NAME = 'slate';
const STORAGE_VERSION = 1;
const NO_BYTES = new Uint8Array(0);

// The merge rules compiled into the module. Each call hands it byte
// strings and reads back the byte strings of its answer.
const folderRules = {
  call(name, ...args) {
    const held = args.map((value) => {
      const bytes = typeof value === 'string' ? new TextEncoder().encode(value) : value;
      const at = Module._malloc(Math.max(1, bytes.length));
      Module.HEAPU8.set(bytes, at);
      return [at, bytes.length];
    });
    try {
      Module[`_slate_${name}`](...held.flat());
    } finally {
      for (const [at] of held) Module._free(at);
    }
    const parts = [];
    const count = Module._slate_answer_count();
    for (let i = 0; i < count; ++i) {
      const at = Module._slate_answer_data(i);
      parts.push(Module.HEAPU8.slice(at, at + Module._slate_answer_size(i)));
    }
    return parts;
  },

  text(bytes) {
    return new TextDecoder().decode(bytes);
  },

  // A drill's history line into a copy: { fault, scores, history, added }.
  mergeDrill(scores, history, line) {
    const [fault, merged, mergedHistory, added] = this.call('merge_drill', scores, history, line);
    return { fault: this.text(fault), scores: merged, history: mergedHistory, added: this.text(added) === '1' };
  },

  scoreFileFault(bytes) {
    return this.text(this.call('score_file_fault', bytes)[0]);
  },

  historyFault(bytes) {
    return this.text(this.call('history_fault', bytes)[0]);
  },

  // { bytes, added, updated, unchanged }
  mergeScoreFiles(base, incoming) {
    const [bytes, ...counts] = this.call('merge_score_files', base, incoming);
    const [added, updated, unchanged] = counts.map((c) => Number(this.text(c)));
    return { bytes, added, updated, unchanged };
  },

  // { bytes, added, present, damaged }
  mergeHistories(base, incoming) {
    const [bytes, ...counts] = this.call('merge_histories', base, incoming);
    const [added, present, damaged] = counts.map((c) => Number(this.text(c)));
    return { bytes, added, present, damaged };
  },
};

// The entries among lines of a history: neither its version line nor its header row.
function historyEntryLines(bytes) {
  return new TextDecoder().decode(bytes).split('\n').map((line) => line.replace(/\r$/, ''))
    .filter((line) => line !== '' && !line.startsWith('slate-history ') && !line.startsWith('ended\t'));
}

// An entry's id: its last field.
function entryId(line) {
  return line.slice(line.lastIndexOf('\t') + 1);
}

const pageStorage = {
  db: null,
  // Where the browser refuses IndexedDB, the copy lives in the page only.
  memory: { scores: NO_BYTES, history: NO_BYTES, outbox: new Map() },

  // Opens the database; false when the browser refuses it.
  async open() {
    try {
      this.db = await new Promise((resolve, reject) => {
        const request = indexedDB.open(STORAGE_NAME, STORAGE_VERSION);
        request.onupgradeneeded = () => {
          const db = request.result;
          if (!db.objectStoreNames.contains('files')) db.createObjectStore('files');
          if (!db.objectStoreNames.contains('outbox')) db.createObjectStore('outbox', { keyPath: 'id' });
        };
        request.onsuccess = () => resolve(request.result);
        request.onerror = (event) => {
          event.preventDefault?.();
          reject(request.error);
        };
        // Another tab holds an older version open: it lets go when it sees this.
        request.onblocked = () => {};
      });
      this.db.onversionchange = () => this.db.close();
      return true;
    } catch (error) {
      this.refusal = error;
      this.db = null;
      return false;
    }
  },

  // Runs change on the copy inside one readwrite transaction: change(copy)
  // gets { scores, history, outbox (an array of entries), migrated } and
  // returns { scores?, history?, send?: entries to add to the outbox, sent?:
  // ids to take out of it, migrated?, result }. Resolves with result once
  // it is stored (in the page only, when the browser refuses storage).
  update(change) {
    if (!this.db) {
      const out = change({ ...this.snapshotOfMemory(), migrated: true });
      if (out.scores) this.memory.scores = out.scores;
      if (out.history) this.memory.history = out.history;
      for (const entry of out.send || []) this.memory.outbox.set(entry.id, entry);
      for (const id of out.sent || []) this.memory.outbox.delete(id);
      return Promise.resolve(out.result);
    }
    return new Promise((resolve, reject) => {
      let out = null;
      const transaction = this.db.transaction(['files', 'outbox'], 'readwrite');
      const files = transaction.objectStore('files');
      const outbox = transaction.objectStore('outbox');
      const copy = {};
      let waiting = 4;
      const got = () => {
        if (--waiting > 0) return;
        try {
          out = change(copy);
        } catch (error) {
          transaction.abort();
          reject(error);
          return;
        }
        if (out.scores) files.put(out.scores, 'scores');
        if (out.history) files.put(out.history, 'history');
        if (out.migrated) files.put(true, 'migrated');
        for (const entry of out.send || []) outbox.put(entry);
        for (const id of out.sent || []) outbox.delete(id);
      };
      const take = (request, key, empty) => {
        request.onsuccess = () => {
          copy[key] = request.result === undefined ? empty : request.result;
          got();
        };
      };
      take(files.get('scores'), 'scores', NO_BYTES);
      take(files.get('history'), 'history', NO_BYTES);
      take(files.get('migrated'), 'migrated', false);
      take(outbox.getAll(), 'outbox', []);
      transaction.oncomplete = () => resolve(out ? out.result : undefined);
      transaction.onabort = () => reject(transaction.error || new Error('the change was not stored'));
    });
  },

  snapshotOfMemory() {
    return { scores: this.memory.scores, history: this.memory.history, outbox: [...this.memory.outbox.values()] };
  },

  // The copy as it is: { scores, history, outbox }.
  read() {
    return this.update((copy) => ({ result: { scores: copy.scores, history: copy.history, outbox: copy.outbox,
      migrated: copy.migrated } }));
  },

  // Drills (history lines) into the copy, and into the outbox for folder
  // when one is set. Resolves with the merged copy.
  keepDrills(lines, folder) {
    return this.update((copy) => {
      let { scores, history } = copy;
      const faults = [];
      for (const line of lines) {
        const merge = folderRules.mergeDrill(scores, history, line);
        if (merge.fault) {
          faults.push(merge.fault);
          continue;
        }
        scores = merge.scores;
        history = merge.history;
      }
      const send = folder ? lines.map((line) => ({ id: entryId(line), line, folder })) : [];
      return { scores, history, send, result: { scores, history, faults } };
    });
  },

  // A copy from elsewhere (a loaded file, the class folder's files) merged
  // in: the drills still in the outbox go on top again, so a record taken
  // from the server never undoes one of them.
  takeFiles({ scores: incomingScores, history: incomingHistory }) {
    return this.update((copy) => {
      let scores = copy.scores;
      let history = copy.history;
      const counts = {};
      if (incomingScores && incomingScores.length > 0) {
        const merge = folderRules.mergeScoreFiles(scores, incomingScores);
        scores = merge.bytes;
        counts.scores = merge;
      }
      if (incomingHistory && incomingHistory.length > 0) {
        const merge = folderRules.mergeHistories(history, incomingHistory);
        history = merge.bytes;
        counts.history = merge;
      }
      for (const entry of copy.outbox) {
        const merge = folderRules.mergeDrill(scores, history, entry.line);
        if (merge.fault) continue;
        scores = merge.scores;
        history = merge.history;
      }
      return { scores, history, result: { scores, history, counts } };
    });
  },

  // The copy replaced by a file's bytes (the teacher's explicit choice).
  replaceFiles({ scores, history }) {
    return this.update(() => ({ scores, history, result: {} }));
  },

  // Drills that reached the class folder leave the outbox.
  sent(ids) {
    return this.update(() => ({ sent: ids, result: {} }));
  },

  // What an older page kept with IDBFS (or nothing), once: merged in (what
  // this storage holds since wins a record), and noted as taken.
  migrate(old) {
    return this.update((copy) => {
      if (copy.migrated) return { result: false };
      if (!old) return { migrated: true, result: true };
      return { scores: old.scores.length > 0 ? folderRules.mergeScoreFiles(old.scores, copy.scores).bytes : null,
        history: old.history.length > 0 ? folderRules.mergeHistories(old.history, copy.history).bytes : null,
        migrated: true, result: true };
    });
  },
};

// The module's own files in its memory (/scores), against the stored copy:
// a drill the module wrote there is merged into the copy at the next wait,
// and the files there are refreshed from the copy so that the next sign-in
// reads every tab's results.
const moduleFiles = {
  folder: '/scores',
  taken: 0,       // the length of the module's history the copy holds
  pending: null,  // a newer copy another tab stored, for the next wait
  generation: 0,  // bumped at each change here: an older read is dropped
  latest: { scores: NO_BYTES, history: NO_BYTES, outbox: [] },
  channel: null,

  scoresPath() {
    const names = FS.readdir(this.folder);
    const name = names.find((n) => n.toLowerCase() === 'scores.dat');
    return name ? `${this.folder}/${name}` : null;
  },

  historyPath() {
    return `${this.folder}/History.tsv`;
  },

  read(path) {
    return path && FS.analyzePath(path).exists ? FS.readFile(path) : NO_BYTES;
  },

  // The copy into the module's memory: what it reads at the next sign-in.
  write({ scores, history }) {
    const scoresPath = this.scoresPath() || `${this.folder}/Scores.DAT`;
    for (const [path, bytes] of [[scoresPath, scores], [this.historyPath(), history]]) {
      if (bytes.length > 0) FS.writeFile(path, bytes);
      else if (FS.analyzePath(path).exists) FS.unlink(path);
    }
    this.taken = history.length;
  },

  // What an older page kept with IDBFS (mounted where the files are, read,
  // let go); nothing when it kept nothing there.
  readOldStorage() {
    return new Promise((resolve) => {
      try {
        FS.mount(IDBFS, {}, this.folder);
      } catch (error) {
        resolve(null);
        return;
      }
      FS.syncfs(true, (error) => {
        const old = error ? null : { scores: this.read(this.scoresPath()), history: this.read(this.historyPath()) };
        FS.unmount(this.folder);
        resolve(old && (old.scores.length > 0 || old.history.length > 0) ? old : null);
      });
    });
  },

  // Opens the stored copy (taking in an older page's, once) and hands it to
  // the module. Resolves false when the browser refuses storage.
  async start() {
    FS.mkdir(this.folder);
    const stored = await pageStorage.open();
    if (stored) {
      if (!(await pageStorage.read()).migrated) await pageStorage.migrate(await this.readOldStorage());
      if (typeof BroadcastChannel !== 'undefined') {
        this.channel = new BroadcastChannel('slate-storage');
        this.channel.onmessage = () => this.fetchPending();
      }
    }
    this.take(await pageStorage.read());
    return stored;
  },

  // The copy as a change left it, here and in the module's memory.
  take(copy) {
    ++this.generation;
    this.pending = null;
    this.latest = { ...this.latest, ...copy };
    this.write(this.latest);
  },

  changed() {
    if (this.channel) this.channel.postMessage('changed');
  },

  // Another tab changed the copy: read it now, hand it over at the next wait.
  fetchPending() {
    const generation = this.generation;
    pageStorage.read().then((copy) => {
      if (generation !== this.generation) return;
      this.latest = copy;
      this.pending = copy;
    }, () => {});
  },

  // The history lines the module added since the copy took its files.
  newDrills() {
    const bytes = this.read(this.historyPath());
    if (bytes.length === this.taken) return [];
    return historyEntryLines(bytes.length > this.taken ? bytes.subarray(this.taken) : bytes);
  },

  // At each wait: a new drill is merged into the copy (a promise), else
  // another tab's copy goes into the module's memory (nothing to wait for).
  atWait() {
    const lines = this.newDrills();
    if (lines.length === 0) {
      if (this.pending) this.take(this.pending);
      return null;
    }
    ++this.generation;
    const folder = classFolder.folder();
    return pageStorage.keepDrills(lines, folder).then((copy) => {
      this.take(copy);
      this.changed();
      if (folder) classFolder.send();
      return lines;
    });
  },
};
