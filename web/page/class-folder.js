// SPDX-License-Identifier: GPL-3.0-or-later
// The class folder: a WebDAV folder on a school's server that holds the
// class's Scores.DAT and History.tsv, set once per device (the settings
// panel, or a ?class= link). Every drill is merged into the server's files
// by the module's rules: the files read with their ETags under a WebDAV
// LOCK where the server has one, merged, written with If-Match (a new file
// with If-None-Match: *), read and merged again on 412. A drill that cannot
// be sent waits in the page's outbox (page-storage.js) and goes at the next
// drill, when the browser is online again, or on a timer, once: the server's
// history takes each drill's id only once. The browser's own sign-in
// prompt answers for the password: nothing of it is kept here.
'use strict';

const CLASS_FOLDER_KEY = 'slate-class-folder';
const REQUEST_MS = 15000;        // one request's longest wait
const START_MS = 4000;           // how long the start waits for the server's files
const TRIES = 8;                 // reads and merges again after a conflict
const RETRY_FIRST_MS = 15000;    // the outbox's timer: doubling up to the last
const RETRY_LAST_MS = 300000;
const LOCK_BODY = '<?xml version="1.0" encoding="utf-8"?>\n<D:lockinfo xmlns:D="DAV:"><D:lockscope>' +
  '<D:exclusive/></D:lockscope><D:locktype><D:write/></D:locktype></D:lockinfo>';

// What a server said, in plain words for the strip.
class FolderError extends Error {}

function sameBytes(a, b) {
  return a.length === b.length && a.every((v, i) => v === b[i]);
}

function pause(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

const classFolder = {
  sending: null,
  again: false,
  retryMs: RETRY_FIRST_MS,
  retryTimer: null,

  // The folder set on this device, or null.
  folder() {
    const stored = localStorage.getItem(CLASS_FOLDER_KEY);
    return stored && this.fault(stored) === '' ? stored : null;
  },

  // Why text is no class folder's address ('' when it is one).
  fault(text) {
    let url;
    try {
      url = new URL(text);
    } catch (error) {
      return 'it is not a web address';
    }
    if (url.protocol !== 'http:' && url.protocol !== 'https:') return 'it does not begin with http:// or https://';
    if (url.username || url.password) return 'it holds a name or password (the browser asks for them itself)';
    if (url.search || url.hash) return 'it has a ? or # part';
    if (!url.pathname.endsWith('/')) return 'it does not end with / (a folder)';
    if (location.protocol === 'https:' && url.protocol === 'http:') {
      return 'this page is on https, and a browser sends nothing from it to an http address';
    }
    return '';
  },

  set(text) {
    const fault = this.fault(text);
    if (fault) return fault;
    localStorage.setItem(CLASS_FOLDER_KEY, new URL(text).href);
    this.showSetting();
    this.send();
    return '';
  },

  clear() {
    localStorage.removeItem(CLASS_FOLDER_KEY);
    this.showSetting();
  },

  // --- the settings panel and the link ------------------------------------------
  wire() {
    const field = document.getElementById('class-folder-url');
    const say = (text, failure) => slatePage.setNotice(text, failure);
    document.getElementById('class-folder-save').addEventListener('click', () => {
      const fault = this.set(field.value.trim());
      if (fault) say(`Class folder not saved: ${fault}.`, true);
      else say(`The class folder is now ${this.folder()}.`, false);
    });
    document.getElementById('class-folder-clear').addEventListener('click', () => {
      this.clear();
      say('No class folder: the results stay in this browser.', false);
    });
    window.addEventListener('online', () => this.send());
    this.takeLink();
    this.showSetting();
  },

  showSetting() {
    const folder = this.folder();
    document.getElementById('class-folder-now').textContent = folder
      ? `Now: ${folder}` : 'Now: none (the results stay in this browser)';
    document.getElementById('class-folder-url').value = folder || '';
  },

  // ?class=URL: shown to the teacher, remembered once they agree; taken
  // out of the address so that a reload does not ask again.
  takeLink() {
    const params = new URLSearchParams(location.search);
    if (!params.has('class')) return;
    const given = params.get('class');
    params.delete('class');
    const rest = params.toString();
    history.replaceState(null, '', `${location.pathname}${rest ? `?${rest}` : ''}${location.hash}`);
    const fault = this.fault(given);
    if (fault) {
      slatePage.setNotice(`The class folder in this link was not taken: ${fault}.`, true);
      return;
    }
    if (new URL(given).href === this.folder()) return;
    if (window.confirm(`Send the results of this device to the class folder ${given}?\n` +
                       'The browser may ask for the folder\'s name and password.')) {
      this.set(given);
    }
  },

  // --- requests ---------------------------------------------------------------
  async request(method, url, headers = {}, body = undefined) {
    const controller = new AbortController();
    const timer = setTimeout(() => controller.abort(), REQUEST_MS);
    try {
      return await fetch(url, { method, headers, body, credentials: 'include', cache: 'no-store',
        redirect: 'manual', signal: controller.signal });
    } catch (error) {
      throw new FolderError(`The class folder ${this.base(url)} did not answer (no network, a certificate the ` +
                            'browser refused, or a server that does not allow this page).');
    } finally {
      clearTimeout(timer);
    }
  },

  base(url) {
    return url.slice(0, url.lastIndexOf('/') + 1);
  },

  // A failure's plain words, or nothing for an answer that is no failure.
  refusal(response, url) {
    const folder = this.base(url);
    const status = response.status;
    if (response.type === 'opaqueredirect' || (status >= 300 && status < 400)) {
      return `The class folder ${folder} sent a sign-in page instead of the file: open the folder in this browser and sign in.`;
    }
    if (status === 401) return `The class folder ${folder} did not take the name or password (401).`;
    if (status === 403) return `The class folder ${folder} does not allow writing there (403).`;
    if (status === 404 || status === 409) return `There is no class folder at ${folder} (${status}).`;
    if (status === 507) return `The class folder's server is full: ${folder} (507).`;
    if (status >= 400) return `The class folder ${folder} answered ${status} ${response.statusText}.`.replace(' .', '.');
    return null;
  },

  // The file's bytes and ETag; none when it is not there yet. An HTML page
  // where the file should be is a sign-in page; damaged bytes are said.
  async read(url, name) {
    const response = await this.request('GET', url);
    if (response.status === 404) return { bytes: new Uint8Array(0), etag: null, missing: true };
    const refusal = this.refusal(response, url);
    if (refusal) throw new FolderError(refusal);
    if (/text\/html/i.test(response.headers.get('Content-Type') || '')) {
      throw new FolderError(`The class folder ${this.base(url)} sent a sign-in page instead of the file: ` +
                            'open the folder in this browser and sign in.');
    }
    const bytes = new Uint8Array(await response.arrayBuffer());
    const fault = name === 'Scores.DAT' ? folderRules.scoreFileFault(bytes) : folderRules.historyFault(bytes);
    if (fault) throw new FolderError(`The class folder's ${name} at ${this.base(url)} is damaged (${fault}); it was left as it is.`);
    return { bytes, etag: response.headers.get('ETag'), missing: false };
  },

  // Writes bytes over what read found: 'done', or 'conflict' when the file
  // changed since (or another device holds it).
  async write(url, bytes, found, token) {
    const headers = { 'Content-Type': 'application/octet-stream' };
    if (token) headers.If = `(${token})`;
    if (found.missing) headers['If-None-Match'] = '*';
    // A weak ETag (a file changed within the last second) never matches;
    // under a lock the lock keeps other writers out meanwhile.
    else if (found.etag && !(token && found.etag.startsWith('W/'))) headers['If-Match'] = found.etag;
    const response = await this.request('PUT', url, headers, bytes);
    if (response.status === 412 || response.status === 423) return 'conflict';
    const refusal = this.refusal(response, url);
    if (refusal) throw new FolderError(refusal);
    return 'done';
  },

  // A WebDAV lock on the file: its token, or null where the server has no
  // locks. Another device's lock is waited for, a while.
  async lock(url) {
    for (let attempt = 0; attempt < TRIES; ++attempt) {
      const response = await this.request('LOCK', url, { 'Content-Type': 'application/xml; charset=utf-8',
        Timeout: 'Second-60' }, LOCK_BODY);
      if (response.ok) return response.headers.get('Lock-Token');
      if ([400, 405, 501].includes(response.status)) return null;
      if (response.status !== 423) throw new FolderError(this.refusal(response, url));
      await pause(Math.min(1000, 100 * 2 ** attempt));
    }
    throw new FolderError(`The class folder ${this.base(url)} stayed in use by another device.`);
  },

  async unlock(url, token) {
    if (!token) return;
    try {
      await this.request('UNLOCK', url, { 'Lock-Token': token });
    } catch (error) {
      // The lock's timeout lets it go.
    }
  },

  // The drills into the folder's two files; resolves with the files as
  // written.
  async sendTo(folder, entries) {
    const urls = { scores: `${folder}Scores.DAT`, history: `${folder}History.tsv` };
    const tokens = {};
    try {
      tokens.scores = await this.lock(urls.scores);
      if (tokens.scores) tokens.history = await this.lock(urls.history);
      for (let attempt = 0; attempt < TRIES; ++attempt) {
        const found = { scores: await this.read(urls.scores, 'Scores.DAT'),
          history: await this.read(urls.history, 'History.tsv') };
        let { bytes: scores } = found.scores;
        let { bytes: history } = found.history;
        for (const entry of entries) {
          const merge = folderRules.mergeDrill(scores, history, entry.line);
          if (merge.fault) continue;
          scores = merge.scores;
          history = merge.history;
        }
        const wrote = async (key, bytes) => (sameBytes(bytes, found[key].bytes) && !found[key].missing) ||
          (bytes.length === 0 && found[key].missing) ||
          (await this.write(urls[key], bytes, found[key], tokens[key])) === 'done';
        if (await wrote('history', history) && await wrote('scores', scores)) return { scores, history };
        await pause(Math.min(1200, 150 * 2 ** attempt));
      }
      throw new FolderError(`The class folder ${folder} kept changing while this device wrote to it.`);
    } finally {
      await this.unlock(urls.history, tokens.history);
      await this.unlock(urls.scores, tokens.scores);
    }
  },

  // --- the outbox ---------------------------------------------------------------
  // Sends what waits; one send at a time here, and one tab at a time where
  // the browser has Web Locks (the server takes a drill once either way).
  send() {
    if (this.sending) {
      this.again = true;
      return this.sending;
    }
    const run = () => this.sendWaiting();
    this.sending = (navigator.locks ? navigator.locks.request('slate-class-folder', run) : run())
      .catch((error) => console.warn(`class folder: ${error}`))
      .finally(() => {
        this.sending = null;
        if (this.again) {
          this.again = false;
          this.send();
        }
      });
    return this.sending;
  },

  async sendWaiting() {
    const { outbox } = await pageStorage.read();
    clearTimeout(this.retryTimer);
    this.retryTimer = null;
    if (outbox.length === 0) return;
    const folders = new Map();
    for (const entry of outbox) folders.set(entry.folder, [...(folders.get(entry.folder) || []), entry]);
    let unsent = null;
    for (const [folder, entries] of folders) {
      try {
        const written = await this.sendTo(folder, entries);
        await pageStorage.sent(entries.map((entry) => entry.id));
        if (folder === this.folder()) await this.takeIn(written);
      } catch (error) {
        if (!(error instanceof FolderError)) throw error;
        unsent = error.message;
      }
    }
    if (unsent === null) {
      this.retryMs = RETRY_FIRST_MS;
      slatePage.setNotice('Saved to the class folder.', false);
      return;
    }
    slatePage.setNotice(`Saved here; it will be sent to the class folder when the server answers. ${unsent}`, true);
    this.retryTimer = setTimeout(() => this.send(), this.retryMs);
    this.retryMs = Math.min(RETRY_LAST_MS, this.retryMs * 2);
  },

  // The server's files into the page's copy, for the module's next wait.
  async takeIn(files) {
    await pageStorage.takeFiles(files);
    moduleFiles.fetchPending();
    moduleFiles.changed();
  },

  // At the start, before menu1 reads the files: the server's files taken
  // in when it answers soon, and what waits sent.
  async start() {
    const folder = this.folder();
    if (!folder) return;
    const pulled = (async () => {
      const scores = await this.read(`${folder}Scores.DAT`, 'Scores.DAT');
      const history = await this.read(`${folder}History.tsv`, 'History.tsv');
      await pageStorage.takeFiles({ scores: scores.bytes, history: history.bytes });
      moduleFiles.fetchPending();
    })().catch((error) => {
      if (!(error instanceof FolderError)) throw error;
      slatePage.setNotice(error.message, true);
    });
    let timer = null;
    await Promise.race([pulled, new Promise((resolve) => { timer = setTimeout(resolve, START_MS); })]);
    clearTimeout(timer);
    this.send();
  },
};
