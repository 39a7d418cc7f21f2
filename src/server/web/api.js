// The server's answers: each route's JSON, or what went wrong as data that
// the page words in its own language. Analyses are kept for the positions
// seen last, so that Back and Forward show them at once.

export class ApiError extends Error {
  // `status` 0 when no answer came at all.
  constructor(status, serverMessage) {
    super(serverMessage || 'status ' + status);
    this.status = status;
    this.serverMessage = serverMessage || '';
  }
}

async function getJson(route, params) {
  const query = new URLSearchParams(params).toString();
  let answer;
  try {
    answer = await fetch('/api/' + route + '?' + query, { headers: { Accept: 'application/json' } });
  } catch (e) {
    throw new ApiError(0, '');
  }
  let body = null;
  try {
    body = await answer.json();
  } catch (e) {
    body = null;
  }
  if (!answer.ok || body === null || typeof body !== 'object') {
    const message = body && typeof body.error === 'string' ? body.error : '';
    throw new ApiError(answer.status || 0, message);
  }
  return body;
}

const KeptAnalyses = 200;
const analyses = new Map();

// `position`: square names joined by commas, or an index.
export async function analyse(position) {
  const kept = analyses.get(position);
  if (kept) return kept;
  const answer = await getJson('analyse', { position });
  if (analyses.size >= KeptAnalyses) analyses.delete(analyses.keys().next().value);
  analyses.set(position, answer);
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
