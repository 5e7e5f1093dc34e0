// The service worker: keeps the game's files so that the page, once
// visited (or added to the home screen), starts without a network. Each
// build has its own version; a new one is fetched when the page starts,
// replaces the kept files and serves the start after that.
var Version = '@BL_WEB_VERSION@';
var Kept = 'brainlark-' + Version;
var Files = ['./', 'index.html', 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest',
             'brainlark-192.png', 'brainlark-512.png'];

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(Kept).then(function(cache) {
    // Past the browser's own cache: the files of this version, as served.
    return cache.addAll(Files.map(function(file) { return new Request(file, {cache: 'reload'}); }));
  }).then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf('brainlark-') == 0 && name != Kept;
    }).map(function(name) { return caches.delete(name); }));
  }).then(function() { return self.clients.claim(); }));
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method != 'GET' || new URL(request.url).origin != self.location.origin) return;
  // The page's address parameters (db=, seed=) do not make another page.
  event.respondWith(caches.open(Kept).then(function(cache) {
    return cache.match(request, {ignoreSearch: true}).then(function(kept) { return kept || fetch(request); });
  }));
});
