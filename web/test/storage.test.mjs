// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own copy of the score file and the history: tabs merging into
// it per record, with or without Web Locks; what an older page kept taken
// in; keys typed while a drill is being stored dropped.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  canvasPixels, desktopRun, downloadHistory, downloadScores, openPage, pngPixels, pressKeys, waitForKeyWait,
  withPageAndBrowser,
} from './harness.mjs';

const settings = { seed: '7', date: '20 Dec 2026', clock: '36000' };
const signIn = 'P a t enter 4 B enter'.split(' ');
// Quizzer's option 4 to its results, and borrower's option 3 (Esc at the
// continue prompt) to its results, each from menu1.
const quizzer = '2 4 3 enter 0 4 0'.split(' ');
const borrower = '1 4 3 3 enter 0 0 0 0 esc'.split(' ');

let server;
let browser;
withPageAndBrowser((served, launched) => {
  server = served;
  browser = launched;
});

const sortedLines = (bytes) => bytes.toString().split('\n').filter((line) => line !== '').sort();

// Both drills' last keys at once, or tab two's once tab one's drill is
// stored (tab one then reads tab two's from the copy alone).
for (const [together, locks] of [[true, true], [true, false], [false, false]]) {
  test(`two tabs finishing drills for one pupil ${together ? 'at once' : 'one after the other'} both keep them, and each sign-in reads both (${locks ? 'with' : 'without'} Web Locks)`, async () => {
    // Tab one's quizzer drill, then tab two's borrower drill on its files,
    // signed in again: the copy both tabs make between them.
    const one = desktopRun([...signIn, ...quizzer, '2'], settings);
    const both = desktopRun([...signIn, ...borrower, '2', '5', ...signIn, '6'], settings,
      { 'Scores.DAT': one.scores, 'History.tsv': one.history });
    const context = await browser.newContext({ acceptDownloads: true });
    if (!locks) await context.addInitScript(() => { delete Navigator.prototype.locks; });
    const first = await openPage(context, server.url, settings);
    const second = await openPage(context, server.url, settings);
    assert.equal(await first.page.evaluate(() => 'locks' in navigator), locks);
    await pressKeys(first.page, [...signIn, ...quizzer.slice(0, -1)]);
    await pressKeys(second.page, [...signIn, ...borrower.slice(0, -1)]);
    // The last key of each drill at the same moment.
    const stored = (page, taken) => waitForKeyWait(page, taken).then(() => page.evaluate(() => slatePage.storing));
    const firstDone = first.page.keyboard.press(quizzer.at(-1))
      .then(() => stored(first.page, signIn.length + quizzer.length));
    if (!together) await firstDone;
    await Promise.all([firstDone, second.page.keyboard.press('Escape')
      .then(() => stored(second.page, signIn.length + borrower.length))]);
    for (const { page } of [first, second]) {
      const scores = await downloadScores(page);
      assert.ok(scores.bytes.equals(both.scores), 'a tab\'s drill is missing from the stored scores');
      assert.deepEqual(sortedLines((await downloadHistory(page)).bytes), sortedLines(both.history));
    }
    // Tab one signs in again: menu1's results lines show tab two's drill too.
    await pressKeys(first.page, ['2', '5', ...signIn]);
    await waitForKeyWait(first.page, 2 * signIn.length + quizzer.length + 2);
    const shown = await canvasPixels(first.page);
    assert.ok(shown.equals(pngPixels(both.keyShots.at(-1))), 'the sign-in in tab one does not show tab two\'s results');
    assert.deepEqual([...first.errors, ...second.errors], []);
    await context.close();
  });
}

test('keys typed while a drill is being stored are dropped, not replayed', async () => {
  const context = await browser.newContext({ acceptDownloads: true });
  const { page } = await openPage(context, server.url, settings);
  await pressKeys(page, [...signIn, ...quizzer.slice(0, -1)]);
  // The copy's transaction held until the test lets it go.
  await page.evaluate(() => {
    const keep = pageStorage.keepDrills.bind(pageStorage);
    pageStorage.keepDrills = (...args) => new Promise((resolve) => { window.letGo = resolve; })
      .then(() => keep(...args));
  });
  await page.keyboard.press(quizzer.at(-1));
  await page.waitForFunction(() => window.letGo);
  // End menu's "2" and "5", typed while the results are stored.
  await page.keyboard.press('2');
  await page.keyboard.press('5');
  await page.evaluate(() => window.letGo());
  await page.evaluate(() => slatePage.storing);
  await waitForKeyWait(page, signIn.length + quizzer.length);
  assert.deepEqual(await page.evaluate(() => slatePage.keys), []);
  await context.close();
});

// IDBFS's layout, as the older page kept the score folder.
async function keepAsOlderPage(page, files) {
  await page.evaluate((given) => new Promise((resolve, reject) => {
    const request = indexedDB.open('/scores', 21);
    request.onupgradeneeded = () => request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const transaction = request.result.transaction('FILE_DATA', 'readwrite');
      const store = transaction.objectStore('FILE_DATA');
      store.put({ timestamp: new Date(), mode: 0o40777 }, '/scores');
      for (const [name, bytes] of Object.entries(given)) {
        store.put({ timestamp: new Date(), mode: 0o100666, contents: new Uint8Array(bytes) }, `/scores/${name}`);
      }
      transaction.oncomplete = () => { request.result.close(); resolve(); };
    };
  }), Object.fromEntries(Object.entries(files).map(([name, bytes]) => [name, [...bytes]])));
}

test('what an older page kept is taken in once, and a drill adds to it', async () => {
  const old = desktopRun([...signIn, ...quizzer, '2', '6'], settings);
  const later = desktopRun([...signIn, ...borrower, '2', '6'], settings,
    { 'Scores.DAT': old.scores, 'History.tsv': old.history });
  const context = await browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  await page.goto(`${server.url}icon.svg`);
  await keepAsOlderPage(page, { 'Scores.DAT': old.scores, 'History.tsv': old.history });
  await page.close();
  const { page: opened } = await openPage(context, server.url, settings);
  assert.ok((await downloadScores(opened)).bytes.equals(old.scores), 'the older page\'s scores are not here');
  await pressKeys(opened, [...signIn, ...borrower, '2', '6']);
  await waitForKeyWait(opened, signIn.length + borrower.length + 2);
  await opened.evaluate(() => slatePage.storing);
  await opened.reload();
  await waitForKeyWait(opened, 0);
  assert.ok((await downloadScores(opened)).bytes.equals(later.scores));
  assert.equal((await downloadHistory(opened)).bytes.toString(), later.history.toString());
  await context.close();
});

// A score file of whole records: class, name, the counts.
const record = (tag, name, counts) => tag.padEnd(15) + name.padEnd(7) + counts.padEnd(32, '0');

test('Load checks a file and merges it, a history each drill once; replacing everything is its own choice', async () => {
  const desktop = desktopRun([...signIn, ...quizzer, '2', ...borrower, '2', '6'], settings);
  const entries = desktop.history.toString().split('\n').slice(2).filter((line) => line !== '');
  const context = await browser.newContext({ acceptDownloads: true });
  const { page } = await openPage(context, server.url, settings);
  const notice = () => page.textContent('#notice');
  const failed = () => page.evaluate(() => document.getElementById('notice').classList.contains('failure'));
  const load = async (name, buffer) => {
    await page.evaluate(() => { document.getElementById('notice').textContent = ''; });
    await page.setInputFiles('#scores-file', { name, mimeType: 'application/octet-stream', buffer: Buffer.from(buffer) });
    await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
    return notice();
  };
  const first = record('4B', 'Kim', '0003') + record('4B', 'Lee', '0102') + record('4B', 'Ann', '01');
  const refusals = [
    ['report.csv', 'class,name,right,tried\n4B,Kim,3,3\n4B,Lee,1,2\n4B,Sam,2,3\n',
      'report.csv is not a score file: it is 56 bytes long, not a whole number of 54-byte records. Nothing was loaded.'],
    ['report2.csv', `${'4B,Kim,3,3'.padEnd(53)}\n`,
      'report2.csv is not a score file: record 1 holds 0x0A in its counts, which a score file never has. Nothing was loaded.'],
    ['photo.png', Buffer.concat([Buffer.from('\x89PNG\r\n\x1a\n', 'latin1'), Buffer.alloc(100, 7)]),
      'photo.png is not a score file: record 1 holds 0x0D in its name, which a score file never has. Nothing was loaded.'],
  ];
  for (const [name, bytes, said] of refusals) {
    assert.equal(await load(name, bytes), said);
    assert.ok(await failed(), `${name}: the refusal is not shown as one`);
  }
  assert.equal(await page.evaluate(() => slatePage.scoresBytes()), null, 'a refused file was stored');
  assert.equal(await load('first.dat', first), 'Loaded first.dat: 3 pupils added, 0 updated, 0 unchanged.');
  const second = record('4B', 'Kim', '0303') + record('4B', 'Lee', '0102') + record('4C', 'Sam', '01');
  assert.equal(await load('Scores.DAT', second), 'Loaded Scores.DAT: 1 pupil added, 1 updated, 1 unchanged.');
  // Kim's record replaced, Ann's kept, Sam's added at the end.
  assert.equal((await downloadScores(page)).bytes.toString('latin1'),
    record('4B', 'Kim', '0303') + record('4B', 'Lee', '0102') + record('4B', 'Ann', '01') + record('4C', 'Sam', '01'));
  // A history: each drill once, however often it comes.
  const history = (lines) => ['slate-history 1', desktop.history.toString().split('\n')[1], ...lines, ''].join('\n');
  assert.equal(await load('History.tsv', history(entries.slice(0, 1))), 'Loaded History.tsv: 1 drill added, 0 already here.');
  assert.equal(await load('History (1).tsv', history(entries)), 'Loaded History (1).tsv: 1 drill added, 1 already here.');
  assert.equal((await downloadHistory(page)).bytes.toString(), desktop.history.toString());
  // Replacing asks first; no is nothing changed.
  const answers = [];
  page.on('dialog', (dialog) => (answers.shift() ? dialog.accept() : dialog.dismiss()));
  const replace = async (name, bytes, answer) => {
    answers.push(answer);
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#replace-scores')]);
    await page.evaluate(() => { document.getElementById('notice').textContent = ''; });
    await chooser.setFiles({ name, mimeType: 'application/octet-stream', buffer: Buffer.from(bytes) });
    await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
    return notice();
  };
  assert.equal(await replace('old.dat', first, false), 'Nothing was replaced: the stored results are as they were.');
  assert.equal(await replace('old.dat', first, true), 'Replaced the stored results with old.dat: 3 pupils.');
  await page.reload();
  await waitForKeyWait(page, 0);
  assert.equal((await downloadScores(page)).bytes.toString('latin1'), first);
  assert.equal((await downloadHistory(page)).bytes.toString(), desktop.history.toString());
  await context.close();
});
