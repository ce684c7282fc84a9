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
      const isPage = request.mode === "navigate" && (response.headers.get("Content-Type") ?? "").startsWith("text/html");
      if (response.ok && (isPage || isPageFile(url))) {
        const copy = response.clone();
        event.waitUntil(caches.open(pageCache).then((cache) => cache.put(request.mode === "navigate" ? "./" : url, copy)).catch(() => {}));
      }
      return response;
    } catch (error) {
      // Offline: the page for any address of it, the stored files, the last issue read.
      const stored = request.mode === "navigate"
        ? await caches.match(new URL("./", self.registration.scope).href)
        : await caches.match(request, { ignoreSearch: true });
      if (stored) return stored;
      throw error;
    }
  })());
});
