'use strict';
// The game's offline copy. The build writes its files' SHA-256 and its version
// in below, so every build is a new worker with a cache of its own:
//   install   every file fetched afresh and checked against its hash, all into
//             this build's cache, or the install fails and leaves nothing (the
//             server changing builds half-way cannot mix two builds);
//   activate  the caches of other builds go, and this worker takes the pages;
//   fetch     the build's files (any query) from this build's cache only, a
//             page's own address as the cached index.html; the rest from the
//             network.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'brascotto-' + VERSION;
const PREFIX = 'brascotto-';

function hex(buffer) {
  return Array.from(new Uint8Array(buffer)).map((b) => b.toString(16).padStart(2, '0')).join('');
}

async function fill() {
  const cache = await caches.open(CACHE);
  try {
    for (const name of Object.keys(FILES)) {
      const response = await fetch(new Request(name, { cache: 'reload' }));
      if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
      const sum = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
      if (sum !== FILES[name]) throw new Error(name + ' belongs to another build');
      await cache.put(name, response);
    }
  } catch (e) {
    await caches.delete(CACHE);
    throw e;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(fill().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// the build's file a request asks for, or null: the page itself is index.html
function fileOf(request) {
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  if (request.mode === 'navigate' && url.pathname === scope.pathname) return 'index.html';
  const name = url.pathname.slice(scope.pathname.length);
  return Object.prototype.hasOwnProperty.call(FILES, name) ? name : null;
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const name = fileOf(event.request);
  if (!name) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(name);
    return kept || fetch(event.request);
  })());
});

// the page asks which build serves it
self.addEventListener('message', (event) => {
  if (event.data === 'version' && event.source) event.source.postMessage({ version: VERSION });
});
