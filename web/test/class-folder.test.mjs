// SPDX-License-Identifier: GPL-3.0-or-later
// The class folder on a WebDAV server (Debian's Apache, tests/support/
// dav_server.py): drills of two devices at once both kept on the server, a
// file changed between the page's read and its write, the server gone and
// back (each drill sent once), and the server's refusals in the strip.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';
import {
  bin, canvasPixels, desktopRun, downloadHistory, downloadScores, openPage, pageAddress, pngPixels, pressKeys,
  waitForKeyWait, withPageAndBrowser,
} from './harness.mjs';

const settings = { seed: '7', date: '20 Dec 2026', clock: '36000' };
const signIn = 'P a t enter 4 B enter'.split(' ');
const quizzer = '2 4 3 enter 0 4 0'.split(' ');
const borrower = '1 4 3 3 enter 0 0 0 0 esc'.split(' ');
const davScript = fileURLToPath(new URL('../../tests/support/dav_server.py', import.meta.url));
const saved = 'Saved to the class folder.';
const waiting = 'Saved here; it will be sent to the class folder when the server answers.';

let server;
let browser;
withPageAndBrowser((served, launched) => {
  server = served;
  browser = launched;
});

// A WebDAV server of the test's own, stopped (by its PID) in the test's cleanup.
function startDav(t) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'slate-dav-'));
  // The server's own user (nobody, under root) must reach the class folder.
  fs.chmodSync(dir, 0o755);
  const dav = {
    dir,
    start(port = 0) {
      const run = spawnSync('python3', [davScript, 'start', dir, '--origin', `http://127.0.0.1:${server.port}`,
        ...(port ? ['--port', String(port)] : [])], { encoding: 'utf8' });
      if (run.status !== 0) throw new Error(`dav_server.py: ${run.stderr}`);
      Object.assign(dav, JSON.parse(run.stdout));
    },
    stop() {
      spawnSync('python3', [davScript, 'stop', dir]);
    },
    file(name) {
      const file = path.join(dav.root, '4B', name);
      return fs.existsSync(file) ? fs.readFileSync(file) : null;
    },
    // A file as another device left it a while ago (a strong ETag), the server's to write.
    put(name, bytes) {
      const file = path.join(dav.root, '4B', name);
      fs.writeFileSync(file, bytes);
      const old = new Date(Date.now() - 60000);
      fs.utimesSync(file, old, old);
      if (process.getuid() === 0) fs.chownSync(file, 65534, 65534);
    },
    log() {
      return fs.readFileSync(path.join(dir, 'access.log'), 'utf8');
    },
  };
  t.after(() => {
    dav.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  });
  dav.start();
  return dav;
}

// A device with the class folder set (its name and password as the
// browser's sign-in prompt would give them).
async function device(dav, folder = dav.url, password = dav.password) {
  const context = await browser.newContext({ acceptDownloads: true,
    httpCredentials: { username: dav.user, password } });
  await context.addInitScript((url) => localStorage.setItem('slate-class-folder', url), folder);
  return context;
}

// Every text the strip shows, in window.notices.
function recordNotices(context) {
  return context.addInitScript(() => {
    window.notices = [];
    window.addEventListener('DOMContentLoaded', () => {
      const strip = document.getElementById('notice');
      new MutationObserver(() => window.notices.push(strip.textContent))
        .observe(strip, { childList: true, characterData: true, subtree: true });
    });
  });
}
const unsent = (page) => page.evaluate(() => window.notices.filter((text) => text.startsWith('Saved here')));

// The page opened with more in its address than the test settings.
async function openWith(context, query) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${pageAddress(server.url, settings)}&${query}`);
  await waitForKeyWait(page, 0);
  return { page, errors };
}

const notice = (page) => page.textContent('#notice');
const noticeSays = (page, text) => page.waitForFunction((t) => document.getElementById('notice').textContent.startsWith(t),
  text, { timeout: 30000 });
const sortedLines = (bytes) => bytes.toString().split('\n').filter((line) => line !== '').sort();
const ids = (bytes) => bytes.toString().split('\n').slice(2).filter((line) => line !== '')
  .map((line) => line.split('\t').at(-1));

// A server without WebDAV locks (class 1): LOCK refused as such a server
// refuses it, so that the devices meet by If-Match alone, through Apache's
// weak ETags of a file just written. Once armed, the gate holds each
// device's first write until both have read the history: the later
// writer's file has changed since its read.
async function withoutLocks(context, dav, gate) {
  await context.route(`${dav.url}*`, async (route) => {
    const method = route.request().method();
    if (method === 'LOCK') {
      return route.fulfill({ status: 405, headers: { 'Access-Control-Allow-Origin': `http://127.0.0.1:${server.port}`,
        'Access-Control-Allow-Credentials': 'true' } });
    }
    if (gate.armed && route.request().url().endsWith('History.tsv')) {
      if (method === 'GET' && ++gate.reads === 2) gate.open();
      if (method === 'PUT') await gate.opened;
    }
    return route.continue();
  });
}

function meetingGate() {
  const gate = { armed: false, reads: 0 };
  gate.opened = new Promise((resolve) => { gate.open = resolve; });
  return gate;
}

for (const locks of [true, false]) {
  test(`two devices finishing drills for one pupil at once: the server keeps both, and a device starting later shows them (${locks ? 'with' : 'without'} WebDAV locks)`, async (t) => {
  const dav = startDav(t);
  const gate = meetingGate();
  const one = desktopRun([...signIn, ...quizzer, '2'], settings);
  const both = desktopRun([...signIn, ...borrower, '2', '5', ...signIn, '6'], settings,
    { 'Scores.DAT': one.scores, 'History.tsv': one.history });
  // The first device takes the folder from a link, shown to the teacher first.
  const firstContext = await browser.newContext({ httpCredentials: { username: dav.user, password: dav.password } });
  if (!locks) await withoutLocks(firstContext, dav, gate);
  await recordNotices(firstContext);
  const shown = [];
  firstContext.on('page', (page) => page.on('dialog', (dialog) => {
    shown.push(dialog.message());
    dialog.accept();
  }));
  const first = await openWith(firstContext, `class=${encodeURIComponent(dav.url)}`);
  assert.match(shown[0], new RegExp(`class folder ${dav.url.replaceAll('.', '\\.')}`));
  assert.equal(await first.page.textContent('#class-folder-now'), `Now: ${dav.url}`);
  assert.ok(!first.page.url().includes('class='), 'the link stays in the address');
  // The second from the settings panel.
  const secondContext = await browser.newContext({ httpCredentials: { username: dav.user, password: dav.password } });
  if (!locks) await withoutLocks(secondContext, dav, gate);
  await recordNotices(secondContext);
  const second = await openPage(secondContext, server.url, settings);
  await second.page.click('#class-folder-settings summary');
  await second.page.fill('#class-folder-url', dav.url);
  await second.page.click('#class-folder-save');
  assert.equal(await notice(second.page), `The class folder is now ${dav.url}.`);
  await second.page.focus('#stage');

  await pressKeys(first.page, [...signIn, ...quizzer.slice(0, -1)]);
  await pressKeys(second.page, [...signIn, ...borrower.slice(0, -1)]);
  gate.armed = true;
  await Promise.all([first.page.keyboard.press(quizzer.at(-1)), second.page.keyboard.press('Escape')]);
  await Promise.all([noticeSays(first.page, saved), noticeSays(second.page, saved)]);
  // Each sent at once, the later one after reading and merging again.
  assert.deepEqual([...await unsent(first.page), ...await unsent(second.page)], []);
  assert.ok(dav.file('Scores.DAT').equals(both.scores), 'a device\'s drill is missing from the server\'s scores');
  assert.deepEqual(sortedLines(dav.file('History.tsv')), sortedLines(both.history));

  // A third device, starting now: its first sign-in shows both drills' results.
  const thirdContext = await device(dav);
  const third = await openPage(thirdContext, server.url, settings);
  await pressKeys(third.page, signIn);
  await waitForKeyWait(third.page, signIn.length);
  assert.ok((await canvasPixels(third.page)).equals(pngPixels(both.keyShots.at(-1))),
    'a device starting later does not show the class\'s results');
  assert.deepEqual([...first.errors, ...second.errors, ...third.errors], []);
  assert.equal(/"LOCK /.test(dav.log()), locks);
  if (!locks) assert.match(dav.log(), /"PUT \/dav\/4B\/History\.tsv HTTP\/1\.1" 412/);
  for (const context of [firstContext, secondContext, thirdContext]) await context.close();
});
}

test('the server\'s file changed between the page\'s read and its write: read and merged again', async (t) => {
  const dav = startDav(t);
  const kim = Buffer.from('4B             Kim    00000300000001000000000000000000');
  const lee = Buffer.from('4B             Lee    00000200000002000000000000000000');
  const drill = desktopRun([...signIn, ...quizzer], settings,
    { 'Scores.DAT': Buffer.concat([kim, lee]) });
  dav.put('Scores.DAT', kim);
  const context = await device(dav);
  await recordNotices(context);
  // Another device writes Lee's record just after the page read the file.
  let armed = false;
  let reads = 0;
  await context.route(`${dav.url}Scores.DAT`, async (route) => {
    if (route.request().method() !== 'GET' || !armed || reads++ > 0) return route.continue();
    const response = await route.fetch();
    dav.put('Scores.DAT', Buffer.concat([kim, lee]));
    return route.fulfill({ response });
  });
  const { page } = await openPage(context, server.url, settings);
  await pressKeys(page, [...signIn, ...quizzer.slice(0, -1)]);
  armed = true;
  await pressKeys(page, quizzer.slice(-1));
  await noticeSays(page, saved);
  assert.ok(dav.file('Scores.DAT').equals(drill.scores), 'Lee\'s record or the drill is missing on the server');
  assert.match(dav.log(), /"PUT \/dav\/4B\/Scores\.DAT HTTP\/1\.1" 412/);
  // Merged again at once, not left for a later send.
  assert.deepEqual(await unsent(page), []);
  assert.ok(reads >= 2, 'the file was not read again');
  await context.close();
});

test('the server gone mid-drill and back: the drills kept here are sent, each once, a lost answer too', async (t) => {
  const dav = startDav(t);
  const keys = [...signIn, ...quizzer, '2', ...borrower, '2', ...quizzer];
  const desktop = desktopRun(keys, settings);
  const context = await device(dav);
  const { page } = await openPage(context, server.url, settings);
  await pressKeys(page, [...signIn, ...quizzer]);
  await noticeSays(page, saved);
  // Gone while the second drill runs: kept here and in the outbox.
  await pressKeys(page, ['2', ...borrower.slice(0, 3)]);
  dav.stop();
  await pressKeys(page, borrower.slice(3));
  await noticeSays(page, waiting);
  assert.match(await notice(page), /did not answer/);
  assert.deepEqual(ids(dav.file('History.tsv')), ids(desktop.history).slice(0, 1));
  // Back (where it was): the browser online again sends what waits. The
  // server's answer to the history's write is lost on the way.
  dav.start(dav.port);
  let lost = false;
  await context.route(`${dav.url}History.tsv`, async (route) => {
    if (route.request().method() !== 'PUT' || lost) return route.continue();
    lost = true;
    await route.fetch();
    return route.abort('connectionreset');
  });
  await page.evaluate(() => { slatePage.setNotice('', false); window.dispatchEvent(new Event('online')); });
  await noticeSays(page, waiting);
  assert.ok(lost);
  await pressKeys(page, ['2', ...quizzer]);
  await noticeSays(page, saved);
  assert.deepEqual(ids(dav.file('History.tsv')), ids(desktop.history));
  assert.ok(dav.file('Scores.DAT').equals(desktop.scores));
  assert.equal(await page.evaluate(() => pageStorage.read().then((copy) => copy.outbox.length)), 0);
  assert.ok((await downloadScores(page)).bytes.equals(desktop.scores));
  await context.close();
});

// An answer of the server's, as a server in front of the folder would
// give it to one method on one file.
const answer = (method, name, status, headers = {}, body = '') => async (context, dav) => {
  await context.route(`${dav.url}${name}`, (route) => (route.request().method() !== method ? route.continue()
    : route.fulfill({ status, body, headers: { 'Access-Control-Allow-Origin': `http://127.0.0.1:${server.port}`,
      'Access-Control-Allow-Credentials': 'true', ...headers } })));
};

// A refusal said in the strip; the drill kept here, to be sent later.
const refusals = [
  ['a wrong password', (dav) => [dav.url, 'not-the-password'],
    (dav) => `The class folder ${dav.url} did not take the name or password (401).`],
  ['a folder that is not there', (dav) => [dav.url.replace('/4B/', '/5C/'), dav.password],
    (dav) => `There is no class folder at ${dav.url.replace('/4B/', '/5C/')} (409).`],
  ['a sign-in page', (dav) => [dav.url.replace('/dav/4B/', '/login/'), dav.password],
    (dav) => `The class folder ${dav.url.replace('/dav/4B/', '/login/')} sent a sign-in page instead of the file: ` +
      'open the folder in this browser and sign in.'],
  ['writing not allowed', (dav) => [dav.url, dav.password],
    (dav) => `The class folder ${dav.url} does not allow writing there (403).`, answer('LOCK', 'Scores.DAT', 403)],
  ['a full server', (dav) => [dav.url, dav.password],
    (dav) => `The class folder's server is full: ${dav.url} (507).`, answer('PUT', 'History.tsv', 507)],
  ['a sign-in page where the file should be', (dav) => [dav.url, dav.password],
    (dav) => `The class folder ${dav.url} sent a sign-in page instead of the file: open the folder in this browser and sign in.`,
    answer('GET', 'Scores.DAT', 200, { 'Content-Type': 'text/html; charset=utf-8' }, '<!doctype html><title>Sign in</title>')],
  ['a damaged score file there', (dav) => [dav.url, dav.password],
    (dav) => `The class folder's Scores.DAT at ${dav.url} is damaged (it is 10 bytes long, not a whole number of ` +
      '54-byte records); it was left as it is.', (context, dav) => dav.put('Scores.DAT', 'not scores')],
];
for (const [what, given, said, arrange = async () => {}] of refusals) {
  test(`${what}: the strip says so in plain words, and the drill is kept here`, async (t) => {
    const dav = startDav(t);
    const drill = desktopRun([...signIn, ...quizzer], settings);
    const [folder, password] = given(dav);
    const context = await device(dav, folder, password);
    await arrange(context, dav);
    const { page } = await openPage(context, server.url, settings);
    await pressKeys(page, [...signIn, ...quizzer]);
    await noticeSays(page, waiting);
    assert.equal(await notice(page), `${waiting} ${said(dav)}`);
    assert.ok((await downloadScores(page)).bytes.equals(drill.scores), 'the drill is not kept here');
    assert.equal((await downloadHistory(page)).bytes.toString(), drill.history.toString());
    assert.equal(await page.evaluate(() => pageStorage.read().then((copy) => copy.outbox.length)), 1);
    assert.ok(dav.file('Scores.DAT') === null || dav.file('Scores.DAT').toString() === 'not scores',
      'the server\'s score file was written');
    await context.close();
  });
}

test('a class folder that is no folder\'s address is refused, in the panel and in a link', async () => {
  const context = await browser.newContext();
  const { page } = await openWith(context, `class=${encodeURIComponent('ftp://school.example/4B/')}`);
  assert.equal(await notice(page),
    'The class folder in this link was not taken: it does not begin with http:// or https://.');
  await page.click('#class-folder-settings summary');
  for (const [text, fault] of [['https://school.example/dav/4B', 'it does not end with / (a folder)'],
    ['https://teacher:secret@school.example/dav/4B/', 'it holds a name or password (the browser asks for them itself)'],
    ['school folder', 'it is not a web address']]) {
    await page.fill('#class-folder-url', text);
    await page.click('#class-folder-save');
    assert.equal(await notice(page), `Class folder not saved: ${fault}.`);
  }
  assert.equal(await page.textContent('#class-folder-now'), 'Now: none (the results stay in this browser)');
  await context.close();
});

// A class on laptops with the page and on computers with the desktop
// programs, one class folder: a desktop drill and a page drill finished at
// the same moment both reach the server, and slate-scores on the folder's
// address reports every drill once.
test('the page and a desktop program at once, one class folder: the teacher\'s report holds every drill', async (t) => {
  const dav = startDav(t);
  const kimSignIn = 'K i m enter 4 B enter'.split(' ');
  const pat = desktopRun([...signIn, ...quizzer], settings);
  const kim = desktopRun([...kimSignIn, ...borrower], settings);
  // The desktop computer: its password in its own ~/.netrc, never on a command line.
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'slate-home-'));
  t.after(() => fs.rmSync(home, { recursive: true, force: true }));
  fs.writeFileSync(path.join(home, '.netrc'), `machine 127.0.0.1 login ${dav.user} password ${dav.password}\n`,
    { mode: 0o600 });
  fs.writeFileSync(path.join(home, 'keys'), [...kimSignIn, ...borrower].join(' ') + '\n');
  const env = { PATH: process.env.PATH, HOME: home, XDG_STATE_HOME: path.join(home, 'state'),
    SLATE_HOST: 'headless', SLATE_KEYS: path.join(home, 'keys'), SLATE_SEED: settings.seed,
    SLATE_DATE: settings.date, SLATE_CLOCK: settings.clock, SLATE_SCORES_DIR: dav.url };

  const context = await device(dav);
  await recordNotices(context);
  const { page, errors } = await openPage(context, server.url, settings);
  await pressKeys(page, [...signIn, ...quizzer.slice(0, -1)]);
  const desktop = spawn(path.join(bin, 'menu1'), [], { cwd: home, env, stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  desktop.stderr.on('data', (chunk) => { stderr += chunk; });
  const ended = new Promise((resolve) => desktop.on('exit', resolve));
  await pressKeys(page, quizzer.slice(-1));
  const [status] = await Promise.all([ended, noticeSays(page, saved)]);
  assert.ok(status === 0 || status === 3, stderr);
  assert.deepEqual(await unsent(page), []);
  assert.deepEqual(fs.readdirSync(path.join(home, 'state', 'slate', 'class-folders'))
    .flatMap((copy) => fs.readdirSync(path.join(home, 'state', 'slate', 'class-folders', copy, 'queue'))
      .filter((name) => name.endsWith('.tsv'))), [], 'the desktop\'s drill is still queued');

  // Both pupils' records and both drills, whichever wrote first.
  const records = (bytes) => bytes.toString('latin1').match(/.{54}/gs).sort();
  assert.deepEqual(records(dav.file('Scores.DAT')), [...records(pat.scores), ...records(kim.scores)].sort());
  assert.deepEqual(sortedLines(dav.file('History.tsv')),
    [...new Set([...sortedLines(pat.history), ...sortedLines(kim.history)])].sort());
  const report = spawnSync(path.join(bin, 'slate-scores'), ['--history-csv', dav.url], { env, encoding: 'utf8' });
  assert.equal(report.status, 0, report.stderr);
  const rows = report.stdout.trim().split(/\r?\n/).slice(1);
  assert.equal(rows.length, 2, report.stdout);
  assert.deepEqual(rows.map((row) => row.split(',')[2]).sort(), ['Kim', 'Pat']);
  assert.deepEqual(errors, []);
  await context.close();
});
