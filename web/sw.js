// Keeps one whole version of the site for playing offline. Each version has its own cache,
// filled completely before it takes over and emptied of nothing the running version uses: a
// page is always served the files of one version, never a mix.
'use strict';
var VERSION = '@VERSION@';
var CACHE = 'tessera-' + VERSION;
var FILES = @FILES@;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // A new player's page put what it downloaded of this version here already (index.html).
    return Promise.all(FILES.map(function (f) {
      return cache.match(f).then(function (hit) {
        // Straight from the server: a copy the browser kept from the last version must not slip in.
        return hit || cache.add(new Request(f, {cache: 'reload'}));
      });
    }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf('tessera-') === 0 && k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    // The page itself is found whatever its query (?args=, ?script=).
    return cache.match(request, {ignoreSearch: request.mode === 'navigate'}).then(function (hit) {
      if (hit) return hit;
      // Anything else of the site's (a play script) comes fresh while there is a network,
      // and from its last copy when there is none.
      return fetch(request).then(function (response) {
        if (response.ok) cache.put(request, response.clone());
        return response;
      }, function (error) {
        return cache.match(request).then(function (kept) { return kept || Promise.reject(error); });
      });
    });
  }));
});
