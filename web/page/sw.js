// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the page's files so that slate starts without a network once it
// has been loaded. scripts/web puts the build's stamp in the cache's name:
// a new build replaces the old files at its first load.
'use strict';
const CACHE = 'slate-BUILD_STAMP';
const FILES = ['./', 'index.html', 'slate.css', 'scorm.js', 'page-storage.js', 'class-folder.js', 'slate-page.js',
  'class-report.js', 'slate.js', 'slate.wasm', 'slate-report.js', 'slate-report.wasm', 'manifest.webmanifest',
  'icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The test settings in the address do not make another page. What goes
// elsewhere (a class folder on another server) goes as the page sent it.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
