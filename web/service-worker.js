// Keeps the page for reading offline: the page's own files are stored when the worker is installed and
// brought up to date whenever the network gives them; the last issue read is stored by the page itself
// (page.js, keepIssue). Every request goes to the network first, so a reachable server always wins; only
// when it cannot be reached does a stored copy answer.
"use strict";

const pageCache = "vx44-page";
const pageFiles = [
  "./", "index.html", "page.js", "page.css", "audio-worklet.js", "vortamellix.js", "vortamellix.wasm",
  "manifest.webmanifest", "icon.svg", "icon-192.png", "icon-512.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(pageCache).then((cache) => cache.addAll(pageFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

const isPageFile = (url) => pageFiles.some((file) => new URL(file, self.registration.scope).href === url.href);

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    try {
      const response = await fetch(request);
      const url = new URL(request.url);
      url.search = "";
      // The page itself at any of its addresses (?issue=...) is kept as "./"; other pages beside it (the
      // text version) are not the reader's page.
      if (response.ok && isPageFile(url)) {
        const copy = response.clone();
        const key = url.href === new URL("index.html", self.registration.scope).href ? new URL("./", self.registration.scope) : url;
        event.waitUntil(caches.open(pageCache).then((cache) => cache.put(key, copy)).catch(() => {}));
      }
      return response;
    } catch (error) {
      // Offline: the stored files, the page at any address of it, the last issue read.
      const index = new URL("index.html", self.registration.scope).href;
      const address = new URL(request.url);
      address.search = "";
      const stored = await caches.match(address.href === index ? new URL("./", self.registration.scope).href : request,
                                        { ignoreSearch: true });
      if (stored) return stored;
      throw error;
    }
  })());
});
