// Keeps the page's files for use without a network (the answers seen are
// kept by the page itself, api.js). The files of one version of the page
// are kept together under its version, which the build writes in below, so
// that a page never mixes the files of two versions: a new version is
// fetched as a whole in the background and shown from the next visit on.
// Where the browser routes requests itself, the files come straight from
// the kept copy and /api straight from the network, without this worker.

const Version = '@PAGE_VERSION@';
const Cache = 'staircase-page-' + Version;
const Files = ['/', '/style.css', '/icon.svg', '/manifest.webmanifest', '/app.js', '/actions.js', '/api.js',
  '/board.js', '/position.js', '/record.js', '/render.js', '/rows.js', '/state.js', '/steps.js', '/texts.js',
  '/training.js'];
const Routed = typeof InstallEvent !== 'undefined' && 'addRoutes' in InstallEvent.prototype;

self.addEventListener('install', (event) => {
  if (Routed) {
    event.addRoutes([
      { condition: { requestMode: 'navigate' }, source: 'race-network-and-fetch-handler' },
      { condition: { urlPattern: '/api/*' }, source: 'network' },
      { condition: { urlPattern: '/*' }, source: { cacheName: Cache } },
    ]);
  }
  event.waitUntil(caches.open(Cache).then((cache) => cache.addAll(Files)).then(() => self.skipWaiting()));
});

// The files of older versions go.
self.addEventListener('activate', (event) => event.waitUntil(caches.keys()
  .then((names) => Promise.all(names.filter((name) => name.startsWith('staircase-page-') && name !== Cache)
    .map((name) => caches.delete(name))))
  .then(() => self.clients.claim())));

// The page at any link is the one page.
const keptFile = (url) => caches.match(url.pathname === '/' ? '/' : url.pathname, { cacheName: Cache });

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin || url.pathname.startsWith('/api/')) return;
  event.respondWith(keptFile(url).then((found) => found || fetch(event.request)));
});
