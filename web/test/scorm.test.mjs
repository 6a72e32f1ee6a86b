// SPDX-License-Identifier: GPL-3.0-or-later
// The SCORM 1.2 package in a learning platform of the test's own
// (scorm-platform.html, with scorm-again's runtime): the pupil signed in by
// the platform, each scored drill in the gradebook, the pupil's record
// carried to the next launch in the suspend data, a platform that refuses
// what it is sent, and the manifest.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { desktopRun, launchBrowser, pageAddress, pressKeys, site, startServer, waitForKeyWait } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const facts = process.env.SLATE_WEB_FACTS || path.join(site, '..', 'wasm', 'slate-package.json');
const settings = { seed: '7', date: '20 Dec 2026', clock: '36000' };
// As page.test.mjs drives them: quizzer's option 4 (three facts, the first
// answered right), back to the menu; borrower's option 3 (a 4-digit problem
// answered 0000, Esc at the continue prompt), back; Quit.
const quizzer = '2 4 3 enter 4 4 0'.split(' ');
const borrower = '2 1 4 3 3 enter 0 0 0 0 esc'.split(' ');
const drills = [...quizzer, ...borrower, '2', '6'];
const learner = { core: { student_name: 'Lee, Sam', student_id: '42' }, launch_data: 'class=4B' };
// The same pupil signing in on the desktop.
const signIn = 'S a m enter 4 B enter'.split(' ');

// The packer as scripts/web scorm runs it.
function makePackage(out, ...options) {
  return spawnSync('python3', [path.join(here, '..', 'scorm_package.py'), site, facts, out, ...options],
    { encoding: 'utf8' });
}

function unzip(zip, folder) {
  const run = spawnSync('python3', ['-c', 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])',
    zip, folder], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
}

let scratch;
let server;
let browser;
before(async () => {
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'slate-scorm-'));
  const made = makePackage(path.join(scratch, 'slate-scorm-1.2.zip'));
  assert.equal(made.status, 0, made.stderr);
  unzip(path.join(scratch, 'slate-scorm-1.2.zip'), path.join(scratch, 'package'));
  fs.copyFileSync(path.join(here, 'scorm-platform.html'), path.join(scratch, 'index.html'));
  fs.copyFileSync(path.join(here, 'node_modules', 'scorm-again', 'dist', 'scorm12.min.js'),
    path.join(scratch, 'scorm12.min.js'));
  server = await startServer(scratch);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.stop();
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
});

// The platform's page with the learner (or the refusing API), and slate in
// its frame, at menu1's first wait.
async function launch(platform) {
  const context = await browser.newContext({ acceptDownloads: true });
  await context.addInitScript((given) => {
    if (window === window.top) {
      window.platform = given;
      return;
    }
    // What slate's strip said, in order: from the first script on, since
    // the page may say something before its document has loaded.
    window.notices = [];
    let last = '';
    new MutationObserver(() => {
      const strip = document.getElementById('notice');
      if (!strip || strip.textContent === last) return;
      last = strip.textContent;
      window.notices.push(last);
    }).observe(document, { childList: true, characterData: true, subtree: true });
  }, platform);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(pageAddress(server.url, settings));
  return { context, page, errors, ...await slateIn(page) };
}

// slate in the platform's frame, once menu1 waits. The frame stands in for
// the page where the harness presses keys: they go to it once it has the focus.
async function slateIn(page) {
  const frame = await (await page.waitForSelector('#content')).contentFrame();
  await waitForKeyWait(frame, 0);
  await frame.focus('#stage');
  const slate = { evaluate: frame.evaluate.bind(frame), waitForFunction: frame.waitForFunction.bind(frame),
    keyboard: page.keyboard };
  const said = () => frame.evaluate(() => window.notices.filter((text) => text !== ''));
  return { frame, slate, said };
}

// What the runtime holds, as scorm-again renders it.
function runtime(page) {
  return page.evaluate(() => JSON.parse(JSON.stringify(API.cmi)));
}

function interactions(cmi) {
  return Object.values(cmi.interactions.childArray ?? cmi.interactions).map((n) => ({
    id: n.id, type: n.type, student_response: n.student_response,
    pattern: Object.values(n.correct_responses.childArray ?? n.correct_responses)[0]?.pattern,
    result: n.result, time: n.time, latency: n.latency,
  }));
}

function historyLines(history) {
  return history.toString().split('\n').filter((line) => /^\d{4}-/.test(line));
}

// The interactions a history line's problems give: each answered problem,
// its answer, the difference and right or wrong.
function expectedInteractions(line) {
  const fields = line.split('\t');
  return fields[7].split(' ').map((problem, i) => {
    const [, minuend, subtrahend, answers, result] = /^(\d+)-(\d+)=([\d,]+):(right|wrong)$/.exec(problem);
    return { id: `${fields[3]}-${fields[4]}-${fields[8]}-${i + 1}`, type: 'numeric',
      student_response: answers.split(',').pop(), pattern: String(minuend - subtrahend),
      result: result === 'right' ? 'correct' : 'wrong', time: fields[0].slice(11), latency: '' };
  });
}

let firstLaunch;  // the desktop run and the suspend data it left

test('the platform\'s learner is signed in, and each scored drill reaches the gradebook', async () => {
  const desktop = desktopRun([...signIn, ...drills], settings);
  const [quizzerLine, borrowerLine] = historyLines(desktop.history);
  const { context, page, frame, slate, errors } = await launch({ cmi: learner });
  // Straight to the list: Sam of 4B, the name and the class given.
  assert.deepEqual(await frame.evaluate(() => [slatePage.textRows[2], slatePage.textRows[4]].map((r) => r.trim())),
    ['Hello, Sam!', 'Class: 4B']);
  assert.equal((await runtime(page)).core.lesson_status, 'incomplete');

  await pressKeys(slate, quizzer);
  await waitForKeyWait(frame, quizzer.length);
  const afterQuizzer = await runtime(page);
  assert.deepEqual(afterQuizzer.core.score, { raw: '33', min: '0', max: '100' });
  assert.equal(afterQuizzer.core.lesson_status, 'completed');
  assert.deepEqual(interactions(afterQuizzer), expectedInteractions(quizzerLine));
  assert.equal(await page.evaluate(() => API.isInitialized()), true);

  await pressKeys(slate, borrower);
  await waitForKeyWait(frame, quizzer.length + borrower.length);
  const afterBorrower = await runtime(page);
  assert.deepEqual(afterBorrower.core.score, { raw: '0', min: '0', max: '100' });
  assert.deepEqual(interactions(afterBorrower),
    [...expectedInteractions(quizzerLine), ...expectedInteractions(borrowerLine)]);

  // Quit ends the session; the time spent is a CMITimespan.
  await pressKeys(slate, ['2', '6']);
  await waitForKeyWait(frame, drills.length);
  assert.equal(await page.evaluate(() => API.isTerminated()), true);
  const ended = await runtime(page);
  const sessionTimes = await page.evaluate(() => window.sent.filter(([element]) => element === 'cmi.core.session_time'));
  assert.equal(sessionTimes.length, 1);
  assert.match(sessionTimes[0][1], /^\d{4}:[0-5]\d:[0-5]\d\.\d\d$/);
  assert.notEqual(ended.core.session_time, '00:00:00', 'the runtime did not take the session time');
  assert.equal(ended.core.exit, 'suspend');
  // The page's own files are the desktop's: the same pupil signed in.
  assert.equal(await frame.evaluate(() => new TextDecoder().decode(slatePage.historyBytes())),
    desktop.history.toString());
  const suspend = ended.suspend_data;
  assert.ok(suspend.length <= 4096 && /^[\x20-\x7e]*$/.test(suspend), 'suspend data that is no CMIString4096');
  assert.deepEqual(errors, []);
  firstLaunch = { desktop, suspend };
  await context.close();
});

test('on another device, the suspend data brings the pupil\'s results lines back to menu1', async () => {
  assert.ok(firstLaunch, 'the first launch left no suspend data');
  const { desktop, suspend } = firstLaunch;
  // A browser that has Kim's record and an older one of Sam's.
  const kim = Buffer.from('4B             Kim    00000300000001000000000000000000');
  const olderSam = Buffer.from('4B             Sam    00010001000000000000000000000000');
  const { context, page, frame } = await launch({ cmi: learner });
  page.on('dialog', (dialog) => dialog.accept());
  await frame.setInputFiles('#scores-file', { name: 'Scores.DAT', mimeType: 'application/octet-stream',
    buffer: Buffer.concat([kim, olderSam]) });
  await frame.waitForFunction(() => /Loaded/.test(document.getElementById('notice').textContent));
  // The next launch there, with the suspend data of the first.
  await context.addInitScript((given) => {
    if (window === window.top) window.platform = given;
  }, { cmi: { ...learner, suspend_data: suspend } });
  await page.reload();
  const next = await slateIn(page);
  // The list as the desktop showed it after both drills, at the last key (6).
  const rows = await next.frame.evaluate(() => slatePage.textRows);
  assert.deepEqual(rows, desktop.keyTexts[signIn.length + drills.length - 1].map((row) => row.trimEnd()));
  // Sam's record is the desktop's, in place of the older one; Kim's is as it was.
  const scores = Buffer.from(await next.frame.evaluate(() => [...slatePage.scoresBytes()]));
  assert.ok(scores.equals(Buffer.concat([kim, desktop.scores])), scores.toString('latin1'));
  await context.close();
});

test('with a mastery score, a drill passes at it and fails below it', async () => {
  for (const [mastery, status] of [['33', 'passed'], ['34', 'failed']]) {
    const { context, page, frame, slate } = await launch({ cmi: { ...learner, student_data: { mastery_score: mastery } } });
    await pressKeys(slate, quizzer);
    await waitForKeyWait(frame, quizzer.length);
    assert.equal((await runtime(page)).core.lesson_status, status, `mastery ${mastery}`);
    await context.close();
  }
});

test('a platform that opens slate in a window of its own is found through the opener', async () => {
  const context = await browser.newContext();
  await context.addInitScript((given) => {
    if (!window.opener) window.platform = given;
  }, { cmi: learner, newWindow: true });
  const platform = await context.newPage();
  const [opened] = await Promise.all([context.waitForEvent('page'), platform.goto(pageAddress(server.url, settings))]);
  await waitForKeyWait(opened, 0);
  assert.equal((await opened.evaluate(() => slatePage.textRows[2])).trim(), 'Hello, Sam!');
  await pressKeys(opened, quizzer);
  await waitForKeyWait(opened, quizzer.length);
  assert.equal((await runtime(platform)).core.score.raw, '33');
  await context.close();
});

test('the page closing ends the session too', async () => {
  const { context, page, frame } = await launch({ cmi: learner });
  await frame.goto('about:blank');
  await page.waitForFunction(() => API.isTerminated());
  await context.close();
});

test('a platform that refuses every value is said once in the strip, and the drill goes on', async () => {
  const { context, page, frame, slate, said } = await launch({ refusing: true });
  await pressKeys(slate, [...quizzer, '2', '6']);
  await waitForKeyWait(frame, quizzer.length + 2);
  const told = (await said()).filter((text) => /learning platform/.test(text));
  assert.equal(told.length, 1, JSON.stringify(await said()));
  assert.match(told[0], /^The learning platform refused slate's results \(cmi\.[a-z_.]+: error 405, Incorrect Data Type\): slate goes on with the results in this browser/);
  // Slate went on sending (the score, each problem, the suspend data) and
  // kept the drill in the browser.
  const refused = await page.evaluate(() => window.refused.map(([element]) => element));
  assert.ok(refused.includes('cmi.core.score.raw') && refused.includes('cmi.suspend_data'), refused.join(' '));
  assert.equal(historyLinesOf(await frame.evaluate(() => new TextDecoder().decode(slatePage.historyBytes()))), 1);
  await context.close();
});

function historyLinesOf(text) {
  return text.split('\n').filter((line) => /^\d{4}-/.test(line)).length;
}

test('the suspend data keeps the record and the newest history lines that fit in 4096 characters', async () => {
  const { context, frame, said } = await launch({ cmi: { ...learner, suspend_data: 'slate-suspend 1|not base64!' } });
  // Damaged suspend data is said, and menu1 still starts.
  assert.match((await said()).join('\n'), /could not be read \(its record is not base64\)/);
  const kept = await frame.evaluate(() => {
    const record = new TextEncoder().encode('4B             Sam    00010003000000000000000000000000');
    // 100 lines, the newest last, long and short in turn (so that an older
    // short one would fit after a long one did not); a name with an accent
    // and a tab's escape in it.
    const lines = Array.from({ length: 100 }, (_, i) =>
      `2026-12-20 10:${String(Math.floor(i / 60)).padStart(2, '0')}:${String(i % 60).padStart(2, '0')}\t4B\tZo\u00eb\\t` +
      `\tquizzer\t4\t1\t3\t${Array(i % 2 ? 35 : 1).fill('12-8=4:right').join(' ')}\t${String(i).padStart(16, '0')}`);
    const text = suspendText(record, lines);
    const back = suspendParts(text);
    return { length: text.length, ascii: /^[\x20-\x7e]*$/.test(text), record: [...back.record].every((b, i) => b === record[i]),
      count: back.lines.length, newest: back.lines[back.lines.length - 1] === lines[99],
      contiguous: back.lines.every((line, i) => line === lines[100 - back.lines.length + i]),
      room: text.length + 1 + suspendEscape(lines[99 - back.lines.length]).length > 4096 };
  });
  assert.ok(kept.length <= 4096 && kept.ascii, JSON.stringify(kept));
  assert.deepEqual([kept.record, kept.newest, kept.contiguous, kept.room], [true, true, true, true]);
  assert.ok(kept.count > 5 && kept.count < 100, `${kept.count} lines kept`);
  // Each damage is refused, none taken for a record.
  const refused = await frame.evaluate(() => ['', 'slate-suspend 2|', 'slate-suspend 1|QUJD',
    `slate-suspend 1|${btoa('4B             Sam    0001000300000000000000000000000x')}`,
    'slate-suspend 1||2026-12-20 10:00:00\tnot a line', 'slate-suspend 1||%ZZ'].map((text) => {
    try {
      suspendParts(text);
      return 'taken';
    } catch (error) {
      return error.message;
    }
  }));
  assert.deepEqual(refused, ['not what slate keeps there', 'not what slate keeps there',
    'its record has 3 bytes, not 54', 'its record has counts that are not digits',
    'a history line is damaged', 'a stray % or a character that is not ASCII']);
  await context.close();
});

test('the manifest names one SCO, the project\'s version, the teacher\'s settings, and every file of the zip', async () => {
  const zip = path.join(scratch, 'class.zip');
  const made = makePackage(zip, '--mastery', '80', '--class', 'Room 4&5');
  assert.equal(made.status, 0, made.stderr);
  const listed = spawnSync('python3', ['-c', 'import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); ' +
    'print("\\n".join(z.namelist())); sys.stdout.write(z.read("imsmanifest.xml").decode())', zip], { encoding: 'utf8' });
  assert.equal(listed.status, 0, listed.stderr);
  const at = listed.stdout.indexOf('<?xml');
  const names = listed.stdout.slice(0, at).trim().split('\n');
  const xml = listed.stdout.slice(at);
  const context = await browser.newContext();
  const page = await context.newPage();
  const manifest = await page.evaluate((text) => {
    const doc = new DOMParser().parseFromString(text, 'application/xml');
    if (doc.querySelector('parsererror')) return { error: doc.querySelector('parsererror').textContent };
    const cp = 'http://www.imsproject.org/xsd/imscp_rootv1p1p2';
    const adlcp = 'http://www.adlnet.org/xsd/adlcp_rootv1p2';
    const one = (name, ns = cp) => doc.getElementsByTagNameNS(ns, name);
    const root = doc.documentElement;
    const resources = [...one('resource')];
    const item = one('item')[0];
    return {
      root: [root.namespaceURI, root.localName, root.getAttribute('identifier'), root.getAttribute('version')],
      schema: [one('schema')[0].textContent, one('schemaversion')[0].textContent],
      organization: one('organizations')[0].getAttribute('default') === one('organization')[0].getAttribute('identifier'),
      item: [item.getAttribute('identifierref') === resources[0].getAttribute('identifier'),
        item.getElementsByTagNameNS(cp, 'title')[0].textContent],
      teacher: [one('masteryscore', adlcp)[0].textContent, one('datafromlms', adlcp)[0].textContent],
      resources: resources.map((r) => [r.getAttributeNS(adlcp, 'scormtype'), r.getAttribute('type'), r.getAttribute('href')]),
      files: [...one('file')].map((f) => f.getAttribute('href')),
    };
  }, xml);
  await context.close();
  assert.equal(manifest.error, undefined);
  const project = JSON.parse(fs.readFileSync(facts, 'utf8'));
  assert.equal(project.version, process.env.SLATE_VERSION || project.version);
  assert.deepEqual(manifest.root, [
    'http://www.imsproject.org/xsd/imscp_rootv1p1p2', 'manifest', project.identifier, project.version]);
  assert.deepEqual(manifest.schema, ['ADL SCORM', '1.2']);
  assert.equal(manifest.organization, true);
  assert.deepEqual(manifest.item, [true, project.title]);
  // The launch data as the page reads it: an address's query.
  assert.deepEqual(manifest.teacher, ['80', 'class=Room 4%265']);
  assert.equal(new URLSearchParams(manifest.teacher[1]).get('class'), 'Room 4&5');
  assert.deepEqual(manifest.resources, [['sco', 'webcontent', 'index.html']]);
  // Every file but the manifest, each once, the launch page among them.
  assert.deepEqual([...manifest.files].sort(), names.filter((name) => name !== 'imsmanifest.xml').sort());
  assert.ok(names.includes('index.html') && names.includes('scorm.js') && names.includes('slate.wasm'));
  assert.ok(!names.some((name) => /\.(br|gz)$/.test(name) || name.startsWith('bare/')));

  // A teacher's bad setting is refused with its reason, and no zip is left.
  for (const [options, reason] of [[['--mastery', '101'], /whole percentage/], [['--mastery', '8.5'], /whole percentage/],
    [['--class', ''], /1 to 15 characters/], [['--class', 'A class far too long'], /1 to 15 characters/]]) {
    const bad = path.join(scratch, 'bad.zip');
    const run = makePackage(bad, ...options);
    assert.notEqual(run.status, 0, options.join(' '));
    assert.match(run.stderr, reason);
    assert.equal(fs.existsSync(bad), false);
  }
});
