// The page kept for play without a network: the service worker of one
// build. offline_site.mjs writes it beside the page as service-worker.js,
// with the build's own list as kBuild: every file the page may
// ask for (the page, its program and data file, the manifest and icons,
// every level's files), each with the SHA-256 of its bytes, and the
// version, a hash of that list.
//
// Installing fetches every file of the list into the cache of that version,
// each checked against its hash by the browser, so one visit is enough for
// every level. A file that does not come, or comes with other bytes (a
// rebuild served half way), fails the install and the version before stays
// whole. A new version waits while a page of the old one is open, unless
// the only page open asks for it as it starts, before it has loaded any of
// the game (shell.html): a page never mixes the files of two builds. The
// old version's cache goes once the new one is in charge.

const kBuild = "@BUILD@";
const kCachePrefix = "velmora-page-";
const kCache = kCachePrefix + kBuild.version;
const kFetchesAtOnce = 8;

const urlOf = (path) => new URL(path, self.registration.scope).href;
const kPage = urlOf("velmora.html");

async function fill(cache) {
  const waiting = kBuild.files.slice();
  const fetchOne = async ([path, integrity]) => {
    // Past the browser's cache to the server (which answers "not changed"
    // when it is not), then checked whole against the build's hash.
    const response = await fetch(new Request(urlOf(path), { cache: "no-cache", integrity }));
    if (!response.ok) throw new Error(`${path}: status ${response.status}`);
    await cache.put(urlOf(path), response);
  };
  const worker = async () => {
    while (waiting.length > 0) await fetchOne(waiting.shift());
  };
  await Promise.all(Array.from({ length: kFetchesAtOnce }, worker));
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(kCache);
      try {
        await fill(cache);
      } catch (e) {
        await caches.delete(kCache);
        throw e;
      }
    })(),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys())
        if (name.startsWith(kCachePrefix) && name !== kCache) await caches.delete(name);
    })(),
  );
});

// The page's own ask, as it starts: take over now, when no other page is
// open that would find itself with this version's files under its old
// program. The answer goes back on the message's port.
self.addEventListener("message", (event) => {
  const reply = event.ports && event.ports[0];
  if (event.data !== "velmora-take-over" || !reply) return;
  event.waitUntil(
    (async () => {
      const pages = await self.clients.matchAll({ type: "window", includeUncontrolled: true });
      if (pages.length > 1) {
        reply.postMessage("wait");
        return;
      }
      reply.postMessage("taking-over");
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page under any of its addresses: the folder, or velmora.html with
  // the options the page reads from its address ("?ads&seed=7").
  const start = request.mode === "navigate" && (url.href.split(/[?#]/)[0] === kPage || url.pathname === new URL(self.registration.scope).pathname);
  event.respondWith(
    (async () => {
      const cache = await caches.open(kCache);
      const kept = await cache.match(start ? kPage : request);
      return kept || fetch(request);
    })(),
  );
});
