// Keeps one build of the game for offline play. scripts/web fills in the build (a hash of
// every file it lists) and the files, whose names carry their own content hash. A new build
// is a new sw.js: the browser installs it beside the running one, which keeps serving the
// pages open on the old build (their files stay cached); once they are closed, the next visit
// opens the new build and the old build's files are dropped.
"use strict";
const BUILD = "/*BUILD*/";
const FILES = [/*FILES*/];
const CACHE = "scrapdash-" + BUILD;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("scrapdash-") && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// This build's own files from the cache (the page by its plain address too); anything else
// from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const key = request.mode === "navigate" ? "./" : request.url;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(key, { ignoreSearch: request.mode === "navigate" }))
    .then((hit) => hit || fetch(request)));
});
