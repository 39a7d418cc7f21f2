// Keeps the page's files and the answers already seen, so that a visited
// position opens without a network. Every request still goes to the server
// first (a new version of the page or of the table shows at once); only
// when no answer comes is the kept one used.

const Cache = 'staircase';
const MostAnswers = 500;
const Files = ['/', '/style.css', '/icon.svg', '/manifest.webmanifest', '/app.js', '/actions.js', '/api.js',
  '/board.js', '/position.js', '/record.js', '/render.js', '/rows.js', '/state.js', '/steps.js', '/texts.js',
  '/training.js'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(Cache).then((cache) => cache.addAll(Files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

// The page at any link is the one page; a draw without a seed is new each time.
function keyOf(url) {
  if (url.pathname === '/') return '/';
  if (url.pathname === '/api/random' && !url.searchParams.has('seed')) return null;
  return url.pathname + url.search;
}

async function answer(request) {
  const url = new URL(request.url);
  const key = keyOf(url);
  try {
    const response = await fetch(request);
    if (response.ok && key) {
      const cache = await caches.open(Cache);
      await cache.put(key, response.clone());
      if (url.pathname.startsWith('/api/')) trim(cache);
    }
    return response;
  } catch (error) {
    const kept = key && (await caches.match(key));
    if (kept) return kept;
    throw error;
  }
}

// The answers kept are the last ones seen, the page's files always.
async function trim(cache) {
  const answers = (await cache.keys()).filter((request) => new URL(request.url).pathname.startsWith('/api/'));
  for (const request of answers.slice(0, Math.max(0, answers.length - MostAnswers))) await cache.delete(request);
}

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(answer(event.request));
});
