// SPDX-License-Identifier: GPL-3.0-or-later
// The figures the README gives: what a browser downloads (the files, their
// gzip and brotli copies, and what chromium took from web/serve.py), the
// time from load to the first screen (cold: a new browser profile; cached:
// the same page loaded again), and the main thread's time while the page
// waits, for slate's page beside the bare emscripten page and an empty one;
// the size of the class report's module and of slate.html. Run with SLATE_WEB_SITE,
// SLATE_WEB_SINGLE_FILE and SLATE_BIN set, as the tests are.
import fs from 'node:fs';
import path from 'node:path';
import { launchBrowser, singleFile, site, startServer } from './harness.mjs';

const SETTLE_MS = 1000;
const IDLE_MS = 10000;
const LOADS = 5;

const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

// The files as they are, and the copies scripts/web made of them.
function sizes(files) {
  const total = (suffix) => files.reduce((sum, file) => sum + fs.statSync(path.join(site, file + suffix)).size, 0);
  return `${kib(total(''))}, gzip ${kib(total('.gz'))}, brotli ${kib(total('.br'))}`;
}

const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await startServer();
const browser = await launchBrowser();
const pages = {
  slate: { url: server.url, shown: () => window.slatePage && slatePage.firstScreenAt,
    files: ['index.html', 'slate.css', 'scorm.js', 'page-storage.js', 'class-folder.js', 'slate-page.js', 'class-report.js', 'slate.js', 'slate.wasm'] },
  bare: { url: `${server.url}bare/`, shown: () => window.bareShown,
    files: ['bare/index.html', 'bare/bare.js', 'bare/bare.wasm'] },
  empty: { url: 'about:blank', shown: () => 1, files: [] },
};
for (const [name, target] of Object.entries(pages)) {
  const times = [];
  const cachedTimes = [];
  let busy = 0;
  let received = 0;
  for (let i = 0; i < LOADS; ++i) {
    const context = await browser.newContext();
    const page = await context.newPage();
    if (i === 0) {
      const network = await context.newCDPSession(page);
      await network.send('Network.enable');
      network.on('Network.loadingFinished', (event) => { received += event.encodedDataLength; });
    }
    await page.goto(target.url);
    times.push(await (await page.waitForFunction(target.shown)).jsonValue());
    if (i === 0) {
      const session = await context.newCDPSession(page);
      await session.send('Performance.enable');
      await page.waitForTimeout(SETTLE_MS);
      const task = async () => (await session.send('Performance.getMetrics')).metrics
        .find((m) => m.name === 'TaskDuration').value;
      const before = await task();
      await page.waitForTimeout(IDLE_MS);
      busy = (await task()) - before;
    }
    await page.goto(target.url);
    cachedTimes.push(await (await page.waitForFunction(target.shown)).jsonValue());
    await context.close();
  }
  console.log(`${name}: ${sizes(target.files)}; chromium took ${kib(received)}; first screen ` +
    `${median(times).toFixed(0)} ms cold, ${median(cachedTimes).toFixed(0)} ms cached ` +
    `(medians of ${LOADS}), main thread busy ` +
    `${((busy / (IDLE_MS / 1000)) * 100).toFixed(3)} % while waiting`);
}
// Fetched only when the teacher asks for the class report.
console.log(`the class report's module: ${sizes(['slate-report.js', 'slate-report.wasm'])}`);
console.log(`slate.html: ${kib(fs.statSync(singleFile).size)}`);
await browser.close();
server.stop();
