// Keeps the page working offline once it has been loaded: at install it
// copies the page's own files into a cache named after this build, and every
// request of the page goes to the network first and to that cache only when
// the network fails. So a reload after a rebuild shows the new page at once,
// and the new build's worker then deletes the old copy. Requests to other
// origins pass through untouched and are never kept.

// Filled in when the page is built (web/tools/offlinefiles.py): a hash of
// the build's files, and their names relative to this worker.
const Build = "@BUILD@";
const Files = ["@FILES@"];

// The scope is part of the name, so that copies of the page at other paths
// of the same origin keep their own caches.
const CachePrefix = "Stubwell Prize " + self.registration.scope + " ";
const CacheName = CachePrefix + Build;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CacheName);
    // Past the browser's HTTP cache, which may still hold the last build.
    await cache.addAll(Files.map((file) => new Request(file, { cache: "reload" })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(CachePrefix) && name !== CacheName)
        await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

async function fromNetworkOrCache(request) {
  try {
    // Revalidated, so that no file of an older build comes from the HTTP
    // cache beside the new ones.
    return await fetch(request, { cache: "no-cache" });
  } catch (error) {
    const kept = await caches.open(CacheName).then((cache) => cache.match(request, { ignoreSearch: true }));
    if (kept)
      return kept;
    throw error;
  }
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin)
    return;
  event.respondWith(fromNetworkOrCache(request));
});
