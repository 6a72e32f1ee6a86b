// SPDX-License-Identifier: GPL-3.0-or-later
// The page's files as a school's server sends them: compressed copies,
// types, encodings.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { after, before, test } from 'node:test';
import { site, startServer } from './harness.mjs';

let server;
before(async () => {
  server = await startServer();
});
after(() => server?.stop());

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
