// The server's answers: each route's JSON, or what went wrong as data that
// the page words in its own language. Every route takes the variant, named
// only when it is not the default, so that the default's requests are those
// any server version answers. Analyses seen last are kept, so that Back and
// Forward show them at once.

class ApiError extends Error {
  // `status` 0 when no answer came at all; `body` the answer's JSON, if any.
  constructor(status, serverMessage, body) {
    super(serverMessage || 'status ' + status);
    this.status = status;
    this.serverMessage = serverMessage || '';
    this.body = body || null;
  }
}

let variant = '';

// The variant every request is for; '' for the default.
export function useVariant(name) {
  variant = name;
}

// The answers seen are kept in the browser's cache storage, so that a
// position seen opens without a network; kept after they are shown, and a
// draw without a seed never (it is new each time).
const Kept = 'staircase-answers';
const MostKept = 500;
let keptCount = 0;

function keep(url, body) {
  if (!self.caches || url.startsWith('/api/random') && !url.includes('seed=')) return;
  setTimeout(async () => {
    try {
      const cache = await caches.open(Kept);
      await cache.put(url, new Response(JSON.stringify(body), { headers: { 'Content-Type': 'application/json' } }));
      if (++keptCount % 50 !== 0) return;
      const requests = await cache.keys();
      await Promise.all(requests.slice(0, Math.max(0, requests.length - MostKept)).map((r) => cache.delete(r)));
    } catch (e) {
      // Without the storage nothing is kept.
    }
  }, 0);
}

async function kept(url) {
  try {
    const found = self.caches && (await caches.match(url, { cacheName: Kept }));
    return found ? await found.json() : null;
  } catch (e) {
    return null;
  }
}

async function getJson(route, params) {
  if (variant && route !== 'variants') params.variant = variant;
  const url = '/api/' + route + '?' + new URLSearchParams(params);
  let answer;
  try {
    answer = await fetch(url, { headers: { Accept: 'application/json' } });
  } catch (e) {
    const found = await kept(url);
    if (found) return found;
    throw new ApiError(0, '');
  }
  let body = null;
  try {
    body = await answer.json();
  } catch (e) {
    body = null;
  }
  if (!answer.ok || body === null || typeof body !== 'object') {
    throw new ApiError(answer.status || 0, body && typeof body.error === 'string' ? body.error : '', body);
  }
  keep(url, body);
  return body;
}

const KeptAnalyses = 200;
const analyses = new Map();

// `position`: square names joined by commas, or an index.
export async function analyse(position) {
  const key = variant + ' ' + position;
  const kept = analyses.get(key);
  if (kept) return kept;
  const answer = await getJson('analyse', { position });
  if (analyses.size >= KeptAnalyses) analyses.delete(analyses.keys().next().value);
  analyses.set(key, answer);
  return answer;
}

export function solve(position) {
  return getJson('solve', { position });
}

export function grade(position, moves) {
  return getJson('grade', { position, moves: moves.join(',') });
}

export function random(distance, seed) {
  return getJson('random', { distance, count: 1, seed });
}

// The variants whose tables the server holds; [] when it has no such route
// (a server of one puzzle).
export async function variants() {
  try {
    const answer = await getJson('variants', {});
    return Array.isArray(answer.variants) ? answer.variants : [];
  } catch (error) {
    if (error.status === 404) return [];
    throw error;
  }
}
