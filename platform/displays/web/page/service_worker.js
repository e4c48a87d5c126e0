// Keeps the site's files for offline visits, one cache per build: the build writes its version
// (a hash of the files) and the list of files below, so a new build's worker fetches the new
// files, takes over and deletes the old cache. Each file comes from the cache first.
"use strict";

const version = "@QUORREL_SITE_VERSION@";
const files = [@QUORREL_SITE_FILES@];
const cacheName = "quorrel-" + version;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: "reload" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("quorrel-") && name !== cacheName)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const url = new URL(event.request.url);
  if (url.origin !== location.origin) return;
  // The page itself, whatever its settings in the address, is index.html.
  const asked = event.request.mode === "navigate" ? new URL("index.html", self.registration.scope).href : url.href;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(asked, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
