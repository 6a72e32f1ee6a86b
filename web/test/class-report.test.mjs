// SPDX-License-Identifier: GPL-3.0-or-later
// The page's "Class report" button: of the scores and the history loaded
// into the browser, the same page slate-scores --html makes of the same
// files on the same day, shown in a tab of its own.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { test } from 'node:test';
import {
  bin, canvasPixels, desktopRun, downloadHistory, downloadScores, openPage, pngPixels, pressKeys, singleFile,
  withPageAndBrowser,
} from './harness.mjs';

const settings = { seed: '7', date: '20 Dec 2026', clock: '36000' };
// Signed in, quizzer's option 4 (three facts), back to the menu, Quit.
const signIn = 'P a t enter 4 B enter'.split(' ');
const drills = [...signIn, ...'2 4 3 enter 0 4 0 2 6'.split(' ')];
const progress = fileURLToPath(new URL('../../tests/scores/data/progress', import.meta.url));

let server;
let browser;
withPageAndBrowser((served, launched) => {
  server = served;
  browser = launched;
});

// The served page fetches the report's module at the first report, not
// before; slate.html holds it and fetches nothing.
const pages = [
  ['the served page', () => server.url, ['slate-report.js', 'slate-report.wasm']],
  ['slate.html', () => pathToFileURL(singleFile).href, []],
];
for (const [which, url, fetched] of pages) {
  const name = `the class report of the browser's scores in ${which} is the desktop's page, in a tab of its own`;
  test(name, async () => {
    const context = await browser.newContext();
    const reportFiles = [];
    context.on('request', (request) => {
      const name = path.basename(new URL(request.url()).pathname);
      if (name.startsWith('slate-report')) reportFiles.push(name);
    });
    const { page, errors } = await openPage(context, url(), settings);
    page.on('dialog', (dialog) => dialog.accept());
    await page.setInputFiles('#scores-file', ['Scores.DAT', 'History.tsv'].map((name) => ({
      name, mimeType: 'application/octet-stream', buffer: fs.readFileSync(path.join(progress, name)),
    })));
    await page.waitForFunction(() => /Loaded History/.test(document.getElementById('notice').textContent));
    assert.deepEqual(reportFiles, []);
    // slate-scores on the files the browser keeps (a load passes over the
    // history's damaged line) makes the same page.
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'slate-report-'));
    const kept = path.join(scratch, 'kept');
    fs.mkdirSync(kept);
    for (const [name, call] of [['Scores.DAT', 'scoresBytes'], ['History.tsv', 'historyBytes']]) {
      fs.writeFileSync(path.join(kept, name), Buffer.from(await page.evaluate((c) => [...slatePage[c]()], call)));
    }
    const html = path.join(scratch, 'report.html');
    const desktop = spawnSync(path.join(bin, 'slate-scores'), ['--html', html, kept], {
      env: { PATH: '/usr/bin:/bin', HOME: scratch, SLATE_DATE: settings.date }, encoding: 'utf8',
    });
    assert.equal(desktop.status, 0, desktop.stderr);
    const expected = fs.readFileSync(html, 'utf8');
    fs.rmSync(scratch, { recursive: true, force: true });
    assert.match(expected, /Bo/);
    assert.equal(await page.evaluate(() => slateClassReport.html()), expected);
    assert.deepEqual(reportFiles.sort(), fetched);

    const [tab] = await Promise.all([context.waitForEvent('page'), page.click('#class-report')]);
    await tab.waitForLoadState();
    assert.equal(await tab.title(), 'Class report 20 Dec 2026');
    assert.deepEqual(await tab.$$eval('article.pupil', (pupils) => pupils.map((p) => p.dataset.name)),
      ['Anna', 'Bo', 'Cy', '<b>&"Z', 'Eve']);
    // The keys go back to the program.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'stage');
    assert.deepEqual(errors, []);
    await context.close();
  });
}

// Made while the program waits for a key, the report leaves the program as
// it was: the same screens after it, the same score file and history.
test('the class report made between two keys changes nothing of the drill', async () => {
  const desktop = desktopRun(drills, settings);
  const context = await browser.newContext({ acceptDownloads: true });
  const { page, errors } = await openPage(context, server.url, settings);
  await pressKeys(page, drills, async (i) => {
    if (i < signIn.length) return;
    if (i === signIn.length) {
      const made = await page.evaluate(() => slateClassReport.html());
      assert.match(made, /<h1>Class report, 20 Dec 2026<\/h1>/);
    }
    const shown = await canvasPixels(page);
    assert.ok(shown.equals(pngPixels(desktop.keyShots[i])), `the screen before key ${i + 1} differs`);
  });
  await page.evaluate(() => slatePage.storing);
  assert.ok((await downloadScores(page)).bytes.equals(desktop.scores));
  assert.equal((await downloadHistory(page)).bytes.toString(), desktop.history.toString());
  assert.deepEqual(errors, []);
  await context.close();
});
