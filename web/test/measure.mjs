// The figures the README gives: what a browser downloads (gzip), the time
// from load to the first screen, and the main thread's time while the page
// waits, for slate's page beside the bare emscripten page and an empty one.
// Run with SLATE_WEB_SITE set (and SLATE_BIN, which the harness wants).
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchBrowser, site, startServer } from './harness.mjs';

const SETTLE_MS = 1000;
const IDLE_MS = 10000;
const LOADS = 5;

function gzipSize(files) {
  return files.reduce((sum, file) =>
    sum + zlib.gzipSync(fs.readFileSync(path.join(site, file)), { level: 9 }).length, 0);
}

const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await startServer();
const browser = await launchBrowser();
const pages = {
  slate: { url: server.url, shown: () => window.slatePage && slatePage.firstScreenAt,
    files: ['index.html', 'slate.css', 'slate-page.js', 'slate.js', 'slate.wasm'] },
  bare: { url: `${server.url}bare/`, shown: () => window.bareShown,
    files: ['bare/index.html', 'bare/bare.js', 'bare/bare.wasm'] },
  empty: { url: 'about:blank', shown: () => 1, files: [] },
};
for (const [name, target] of Object.entries(pages)) {
  const times = [];
  let busy = 0;
  for (let i = 0; i < LOADS; ++i) {
    const context = await browser.newContext();
    const page = await context.newPage();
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
    await context.close();
  }
  console.log(`${name}: ${(gzipSize(target.files) / 1024).toFixed(1)} KiB gzip, first screen ` +
    `${median(times).toFixed(0)} ms (median of ${LOADS}), main thread busy ` +
    `${((busy / (IDLE_MS / 1000)) * 100).toFixed(3)} % while waiting`);
}
await browser.close();
server.stop();
