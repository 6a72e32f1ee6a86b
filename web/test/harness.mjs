// SPDX-License-Identifier: GPL-3.0-or-later
// What the page tests share: the page served on 127.0.0.1, Debian's
// chromium, the desktop executables run headless for the expected pixels,
// printer stream, score file and history. playwright-core stays at 1.56, the last
// release that runs on Debian 12's Node 18.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

export const site = process.env.SLATE_WEB_SITE;
export const singleFile = process.env.SLATE_WEB_SINGLE_FILE;
export const bin = process.env.SLATE_BIN;
if (!site || !singleFile || !bin) {
  throw new Error('set SLATE_WEB_SITE (the built page), SLATE_WEB_SINGLE_FILE (slate.html) and SLATE_BIN (build/bin)');
}

// web/serve.py, as scripts/web serve runs it, on a port the system picks;
// its first line names the address. It serves the built page, or a folder
// of the test's own.
export async function startServer(folder = site) {
  const script = fileURLToPath(new URL('../serve.py', import.meta.url));
  const server = spawn('python3', ['-u', script, folder, '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
  const port = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /127\.0\.0\.1:(\d+)/.exec(text);
      if (found) resolve(Number(found[1]));
    });
    server.on('exit', (code) => reject(new Error(`serve.py ended (${code})`)));
  });
  return { url: `http://127.0.0.1:${port}/`, port, stop: () => server.pid > 0 && process.kill(server.pid) };
}

const browserOptions = {
  executablePath: '/usr/bin/chromium',
  args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [],
};

export function launchBrowser() {
  return chromium.launch(browserOptions);
}

// A test file's page server and browser: started before its tests and
// handed to take, stopped after them.
export function withPageAndBrowser(take) {
  let server;
  let browser;
  before(async () => {
    server = await startServer();
    browser = await launchBrowser();
    take(server, browser);
  });
  after(async () => {
    await browser?.close();
    server?.stop();
  });
}

// A browser with a profile of its own on disk: only there is a page installable.
export async function launchWithProfile() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'slate-profile-'));
  const context = await chromium.launchPersistentContext(dir, browserOptions);
  return { context, close: async () => {
    await context.close();
    fs.rmSync(dir, { recursive: true, force: true });
  } };
}

// Key script names as the browser's keys.
const KEY_NAMES = { enter: 'Enter', esc: 'Escape', space: 'Space', bs: 'Backspace', tab: 'Tab',
  del: 'Delete', up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight',
  home: 'Home', end: 'End', pgup: 'PageUp', pgdn: 'PageDown', ins: 'Insert' };
export function browserKey(token) {
  return KEY_NAMES[token] || (/^f\d+$/.test(token) ? token.toUpperCase() : token);
}

// A desktop run of menu1 on the headless host: its snapshots, in order, of
// the screen as each key was taken, its printer stream, its score file and
// its history. before may give the score folder's files first, by name.
// The runs' folders go when the test process ends: their pictures are read
// until the last comparison.
const runFolders = [];
process.on('exit', () => {
  for (const dir of runFolders) fs.rmSync(dir, { recursive: true, force: true });
});

export function desktopRun(tokens, settings, before = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'slate-web-'));
  runFolders.push(dir);
  for (const [name, bytes] of Object.entries(before)) fs.writeFileSync(path.join(dir, name), bytes);
  fs.writeFileSync(path.join(dir, 'keys'), tokens.join(' ') + '\n');
  const run = spawnSync(path.join(bin, 'menu1'), [], {
    cwd: dir,
    env: { ...process.env, SLATE_HOST: 'headless', SLATE_KEYS: path.join(dir, 'keys'),
      SLATE_SEED: settings.seed, SLATE_DATE: settings.date, SLATE_CLOCK: settings.clock,
      SLATE_SCORES_DIR: dir,
      SLATE_TRACE: path.join(dir, 'trace'), SLATE_SNAPSHOTS: dir,
      SLATE_PRINTER: `file:${path.join(dir, 'printer.prn')}` },
    encoding: 'utf8',
  });
  if (run.status !== 0 && run.status !== 3) throw new Error(`menu1 failed: ${run.stderr}`);
  // Every traced screen has a snapshot; those just before a chain or the
  // end are the program leaving, the others a key being taken.
  const trace = fs.readFileSync(path.join(dir, 'trace'), 'utf8').split('\n');
  const events = trace.filter((line) => /^(screen|chain|end) /.test(line))
    .map((line) => line.split(' ')[0]);
  // The sounds it played: tunes by their text, beeps and bells by name.
  const sounds = trace.filter((line) => /^(music|beep|bell) /.test(line)).length;
  const keyShots = [];
  let shot = 0;
  events.forEach((event, i) => {
    if (event !== 'screen') return;
    ++shot;
    if (events[i + 1] === 'screen') keyShots.push(path.join(dir, `${String(shot).padStart(4, '0')}.png`));
  });
  // The text rows of the same screens.
  const texts = [];
  trace.forEach((line, i) => {
    if (line.startsWith('screen ')) texts.push(trace.slice(i + 1, i + 26));
  });
  const keyTexts = [];
  let text = 0;
  events.forEach((event, i) => {
    if (event !== 'screen') return;
    if (events[i + 1] === 'screen') keyTexts.push(texts[text]);
    ++text;
  });
  const read = (name) => (fs.existsSync(path.join(dir, name)) ? fs.readFileSync(path.join(dir, name)) : null);
  return { dir, keyShots, keyTexts, sounds, printer: read('printer.prn'), scores: read('Scores.DAT'),
    history: read('History.tsv') };
}

// The RGB pixels of an 8-bit RGB or RGBA PNG (the headless host writes
// RGB, the browser's screenshots RGBA), from a file or its bytes.
export function pngPixels(file) {
  const bytes = Buffer.isBuffer(file) ? file : fs.readFileSync(file);
  let channels = 3;
  let offset = 8;
  let width = 0;
  let height = 0;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('latin1', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) {
        throw new Error('a PNG not 8-bit RGB or RGBA');
      }
      channels = body[9] === 6 ? 4 : 3;
    }
    if (type === 'IDAT') data.push(body);
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const n = channels;
  const stride = width * n;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= n ? out[y * stride + x - n] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= n && y > 0 ? out[(y - 1) * stride + x - n] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a);
        const pb = Math.abs(p - b);
        const pc = Math.abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + x] = (line[x] + predicted) & 0xff;
    }
  }
  if (n === 3) return out;
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0, j = 0; i < out.length; i += 4, j += 3) out.copy(rgb, j, i, i + 3);
  return rgb;
}

// The canvas as RGB, to set beside a snapshot. It crosses to the test as
// base64: an array of numbers takes about a second a screen.
export async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const rgba = canvas.getContext('2d').getImageData(0, 0, 320, 200).data;
    let text = '';
    for (let i = 0; i < rgba.length; i += 4) text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// The page's address with the test settings: seed, date and clock, as the
// desktop run has them.
export function pageAddress(url, settings) {
  return `${url}?seed=${settings.seed}&date=${encodeURIComponent(settings.date)}` +
    `&clock=${settings.clock}`;
}

// Opens the page with the test settings and waits for menu1's first wait.
export async function openPage(context, url, settings) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(pageAddress(url, settings));
  await waitForKeyWait(page, 0);
  return { page, errors };
}

// Until the module waits for a key with taken keys taken and none queued.
export function waitForKeyWait(page, taken) {
  return page.waitForFunction((n) => window.slatePage && slatePage.waitingForKey &&
    slatePage.keys.length === 0 && slatePage.keysTaken === n, taken, { timeout: 20000 });
}

// The on-screen key that gives a key script's token, and whether it needs
// the capital letter key first.
export function touchKey(token) {
  const key = { enter: 'Enter', esc: 'Escape', space: ' ', bs: 'Backspace' }[token] || token.toLowerCase();
  return { selector: `#touch-keys button[data-key="${key}"]`, capital: /^[A-Z]$/.test(token) };
}

// Taps the on-screen keys one by one, as pressKeys presses them.
export async function tapKeys(page, tokens, check = async () => {}) {
  const start = await page.evaluate(() => slatePage.keysTaken);
  for (let i = 0; i < tokens.length; ++i) {
    await waitForKeyWait(page, start + i);
    await check(i);
    const { selector, capital } = touchKey(tokens[i]);
    if (capital) await page.tap('#touch-keys button[data-key="Shift"]');
    await page.tap(selector);
  }
}

// Presses the keys one by one, each once the module waits for it; calls
// check(i) before key i.
export async function pressKeys(page, tokens, check = async () => {}) {
  const start = await page.evaluate(() => slatePage.keysTaken);
  for (let i = 0; i < tokens.length; ++i) {
    await waitForKeyWait(page, start + i);
    await check(i);
    await page.keyboard.press(browserKey(tokens[i]));
  }
}

async function download(page, button) {
  const [saved] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
  return { name: saved.suggestedFilename(), bytes: fs.readFileSync(await saved.path()) };
}

export function downloadScores(page) {
  return download(page, '#download-scores');
}

export function downloadHistory(page) {
  return download(page, '#download-history');
}
