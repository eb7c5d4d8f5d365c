// The page's service worker: it keeps the page's files in a cache named by
// the build (@BUILD@ is a digest of the files, stamped by the build), and
// serves them from there, so that the page opens, and starts again after ESC,
// without a network.  A new build published is a new worker and a new cache;
// the old cache goes once the new one is in place.
'use strict';
const cacheName = 'daxo-@BUILD@';
const files = ['./', 'index.html', 'daxo.js', 'daxo.wasm', 'manifest.webmanifest',
  'icon-192.png', 'icon-512.png', 'favicon.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('daxo-') && n !== cacheName)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page with its switches (index.html?/M) is the one page; anything else
// the cache does not hold goes to the network.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  const page = url.pathname === scope.pathname || url.pathname === scope.pathname + 'index.html';
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(page ? 'index.html' : event.request, { ignoreSearch: page }))
    .then((kept) => kept || fetch(event.request)));
});
