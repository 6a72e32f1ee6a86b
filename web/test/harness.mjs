// What the page tests share: the page served on 127.0.0.1, Debian's
// chromium, the desktop executables run headless for the expected pixels,
// printer stream, score file and history. playwright-core stays at 1.56, the last
// release that runs on Debian 12's Node 18.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

export const site = process.env.SLATE_WEB_SITE;
export const bin = process.env.SLATE_BIN;
if (!site || !bin) throw new Error('set SLATE_WEB_SITE (the built page) and SLATE_BIN (build/bin)');

// http.server on a port the system picks; its first line names the port.
export async function startServer() {
  const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
    '--directory', site], { stdio: ['ignore', 'pipe', 'ignore'] });
  const port = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /port (\d+)/.exec(text);
      if (found) resolve(Number(found[1]));
    });
    server.on('exit', (code) => reject(new Error(`http.server ended (${code})`)));
  });
  return { url: `http://127.0.0.1:${port}/`, stop: () => process.kill(server.pid) };
}

const browserOptions = {
  executablePath: '/usr/bin/chromium',
  args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [],
};

export function launchBrowser() {
  return chromium.launch(browserOptions);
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
// its history.
// The runs' folders go when the test process ends: their pictures are read
// until the last comparison.
const runFolders = [];
process.on('exit', () => {
  for (const dir of runFolders) fs.rmSync(dir, { recursive: true, force: true });
});

export function desktopRun(tokens, settings) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'slate-web-'));
  runFolders.push(dir);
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
  const read = (name) => (fs.existsSync(path.join(dir, name)) ? fs.readFileSync(path.join(dir, name)) : null);
  return { dir, keyShots, sounds, printer: read('printer.prn'), scores: read('Scores.DAT'),
    history: read('History.tsv') };
}

// The RGB pixels of an 8-bit RGB PNG, as the headless host writes them.
export function pngPixels(file) {
  const bytes = fs.readFileSync(file);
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
      if (body[8] !== 8 || body[9] !== 2 || body[12] !== 0) throw new Error(`${file}: not 8-bit RGB`);
    }
    if (type === 'IDAT') data.push(body);
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * 3;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= 3 ? out[y * stride + x - 3] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= 3 && y > 0 ? out[(y - 1) * stride + x - 3] : 0;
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
  return out;
}

// The canvas as RGB, to set beside a snapshot.
export async function canvasPixels(page) {
  const rgba = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    return Array.from(canvas.getContext('2d').getImageData(0, 0, 320, 200).data);
  });
  const rgb = Buffer.alloc((rgba.length / 4) * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
    rgb[j] = rgba[i];
    rgb[j + 1] = rgba[i + 1];
    rgb[j + 2] = rgba[i + 2];
  }
  return rgb;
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
