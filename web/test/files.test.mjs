// SPDX-License-Identifier: GPL-3.0-or-later
// The page's files as a school's server sends them (compressed copies,
// types, encodings), and the page in one file, slate.html, opened from a
// disk: the same screens as the served page, its scores kept in the
// browser, and said to be at risk when the browser refuses to keep them.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import zlib from 'node:zlib';
import { test } from 'node:test';
import {
  canvasPixels, desktopRun, downloadScores, openPage, pressKeys, singleFile, site, waitForKeyWait,
  withPageAndBrowser,
} from './harness.mjs';

const settings = { seed: '7', date: '20 Dec 2026' };
// Sign in, quizzer's option 4 (three facts), back to the menu, Quit.
const drill = 'P a t enter 4 B enter 2 4 3 enter 0 4 0 2 6'.split(' ');
const fileUrl = pathToFileURL(singleFile).href;

let server;
let browser;
withPageAndBrowser((served, launched) => {
  server = served;
  browser = launched;
});

// Every file of the site but the copies, relative to it.
function siteFiles(dir = site) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) return siteFiles(full);
    return /\.(br|gz)$/.test(entry.name) ? [] : [path.relative(site, full)];
  });
}

// The server's answer as sent: headers and the bytes before any decoding.
function get(urlPath, acceptEncoding) {
  const headers = acceptEncoding === null ? {} : { 'Accept-Encoding': acceptEncoding };
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port: server.port, path: urlPath, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
        body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

test('every file of the site has a .gz and a .br copy that decompress to it', () => {
  const files = siteFiles();
  assert.ok(files.includes('slate.wasm') && files.includes(path.join('bare', 'bare.js')));
  for (const file of files) {
    const original = fs.readFileSync(path.join(site, file));
    const gz = fs.readFileSync(path.join(site, `${file}.gz`));
    const br = fs.readFileSync(path.join(site, `${file}.br`));
    assert.ok(zlib.gunzipSync(gz).equals(original), `${file}.gz is not ${file}`);
    assert.ok(zlib.brotliDecompressSync(br).equals(original), `${file}.br is not ${file}`);
  }
});

test('the server sends each file with its type, in the best encoding the browser takes', async () => {
  const types = [
    ['/', 'index.html', 'text/html'], ['/?seed=7', 'index.html', 'text/html'],
    ['/slate.js', 'slate.js', 'text/javascript'], ['/slate.wasm', 'slate.wasm', 'application/wasm'],
    ['/slate.css', 'slate.css', 'text/css'], ['/sw.js', 'sw.js', 'text/javascript'],
    ['/manifest.webmanifest', 'manifest.webmanifest', 'application/manifest+json'],
    ['/icon.svg', 'icon.svg', 'image/svg+xml'], ['/bare/', path.join('bare', 'index.html'), 'text/html'],
  ];
  // What the browser says it takes, and what it gets: br, gzip or the file.
  const encodings = [
    ['gzip, deflate, br', 'br'], ['br', 'br'], ['gzip', 'gzip'], ['br;q=0, gzip', 'gzip'],
    ['gzip;q=0.5, br;q=0', 'gzip'], ['deflate', undefined], ['identity', undefined], [null, undefined],
  ];
  for (const [urlPath, file, type] of types) {
    for (const [accept, encoding] of encodings) {
      const answer = await get(urlPath, accept);
      const what = `${urlPath} for Accept-Encoding ${accept}`;
      assert.equal(answer.status, 200, what);
      assert.equal(answer.headers['content-type'].split(';')[0], type, what);
      assert.equal(answer.headers['content-encoding'], encoding, what);
      assert.equal(answer.headers.vary, 'Accept-Encoding', what);
      const sent = path.join(site, file + (encoding === 'br' ? '.br' : encoding === 'gzip' ? '.gz' : ''));
      assert.ok(answer.body.equals(fs.readFileSync(sent)), `${what}: the bytes are not ${sent}`);
      assert.equal(Number(answer.headers['content-length']), answer.body.length, what);
    }
  }
  assert.equal((await get('/no-such-file.js', 'br')).status, 404);
});

// Every service worker the pages register, and the encoding each module
// file came in.
async function watchedContext() {
  const context = await browser.newContext({ acceptDownloads: true });
  await context.addInitScript(() => {
    window.registered = [];
    if (navigator.serviceWorker) navigator.serviceWorker.register = (url) => {
      window.registered.push(String(url));
      return new Promise(() => {});
    };
  });
  return context;
}

// The canvas as each key of the drill was taken.
async function screensOf(page) {
  const screens = [];
  await pressKeys(page, drill, async () => screens.push(await canvasPixels(page)));
  await waitForKeyWait(page, drill.length);
  return screens;
}

test('slate.html from a disk: the served page\'s screens at every key, its scores kept in the browser', async () => {
  const desktop = desktopRun(drill, settings);
  const served = await watchedContext();
  const encodings = {};
  served.on('response', (response) => {
    encodings[new URL(response.url()).pathname] = response.headers()['content-encoding'];
  });
  const servedPage = await openPage(served, server.url, settings);
  const expected = await screensOf(servedPage.page);
  assert.deepEqual(await servedPage.page.evaluate(() => window.registered), ['sw.js']);
  assert.deepEqual([encodings['/slate.js'], encodings['/slate.wasm']], ['br', 'br']);
  await served.close();

  const context = await watchedContext();
  const { page, errors } = await openPage(context, fileUrl, settings);
  assert.match(await page.textContent('#single-file'), /web server/);
  assert.ok(await page.isVisible('#single-file'));
  const shown = await screensOf(page);
  shown.forEach((screen, i) => assert.ok(screen.equals(expected[i]),
    `the screen before key ${i + 1} (${drill[i]}) differs from the served page's`));
  assert.deepEqual(await page.evaluate(() => window.registered), []);
  await page.evaluate(() => slatePage.storing);
  assert.ok((await downloadScores(page)).bytes.equals(desktop.scores), 'the scores differ from the desktop\'s');
  await page.reload();
  await waitForKeyWait(page, 0);
  assert.equal(await page.textContent('#notice'), '');
  assert.ok((await downloadScores(page)).bytes.equals(desktop.scores), 'the scores were not kept on a reload');
  assert.deepEqual(errors, []);
  await context.close();
});

// Two ways a browser refuses a site's storage: the database's request
// fails (blocked site data), or opening one throws (a document not allowed
// storage at all).
const refusals = {
  'its request fails': () => {
    indexedDB.open = () => {
      const request = { error: new DOMException('The user denied permission to access the database.',
        'UnknownError') };
      setTimeout(() => request.onerror.call(request, { preventDefault() {} }), 0);
      return request;
    };
  },
  'opening throws': () => {
    indexedDB.open = () => {
      throw new DOMException('Access to the IndexedDB API is denied in this context.', 'SecurityError');
    };
  },
};

for (const [how, refuse] of Object.entries(refusals)) {
  test(`storage refused (${how}): the page says so, and the drill can still be saved`, async () => {
    const desktop = desktopRun(drill, settings);
    const context = await browser.newContext({ acceptDownloads: true });
    await context.addInitScript(refuse);
    // What the strip says, in red or not, as it changes.
    await context.addInitScript(() => {
      window.notices = [];
      window.addEventListener('DOMContentLoaded', () => {
        const strip = document.getElementById('notice');
        new MutationObserver(() => window.notices.push([strip.textContent, strip.classList.contains('failure')]))
          .observe(strip, { childList: true, characterData: true, subtree: true, attributes: true });
      });
    });
    const { page } = await openPage(context, fileUrl, settings);
    const lasting = 'they last until the page closes; Download Scores.DAT keeps them.';
    assert.deepEqual(await page.evaluate(() => window.notices.at(-1)),
      [`This browser does not keep the scores: ${lasting}`, true]);
    await pressKeys(page, drill);
    await waitForKeyWait(page, drill.length);
    await page.evaluate(() => slatePage.storing);
    // Said again when quizzer's results could not be stored.
    assert.ok((await page.evaluate(() => window.notices)).some(([text, failure]) =>
      failure && text === `The scores could not be stored in this browser: ${lasting}`));
    assert.ok((await downloadScores(page)).bytes.equals(desktop.scores), 'the drill\'s scores are lost');
    // Closing the page with those scores in it asks first.
    const asked = page.waitForEvent('dialog');
    page.close({ runBeforeUnload: true });
    const dialog = await asked;
    assert.equal(dialog.type(), 'beforeunload');
    await dialog.dismiss();
    await context.close();
  });
}
