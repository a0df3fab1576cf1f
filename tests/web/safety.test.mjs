// What the page does besides the game: it asks its own origin only, keeps
// nothing in the browser but the cache of its own files, breaks no rule of
// its own content policy, works from any folder, and says so plainly when it
// cannot run.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {after, before, test} from 'node:test';
import {
  ariaElement, engine, launch, newTab, open, pageRoot, patience, pressBuy, probeFile, serve, setTrackBar, textOf,
  waitForState,
} from './harness.mjs';

// WebKit's driver passes on none of the page's events: there a probe the
// server adds to the page keeps them.
const probed = engine === 'webkit';

let browser;

before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// Everything the tab asks for and every complaint it makes; seen.read()
// brings it up to date.
function watch(page, server) {
  const seen = {requests: [], problems: [], read: async () => {}};
  if (probed) {
    seen.read = async () => {
      const probe = await page.evaluate(() => globalThis.stubwellProbe);
      if (!probe) throw new Error('the probe did not run');
      seen.requests = [server.url, ...probe.resources];
      seen.problems = [...probe.problems,
        ...server.requests.filter((r) => r.status >= 400).map((r) => `${r.status} ${r.path}`)];
    };
    return seen;
  }
  page.on('request', (r) => seen.requests.push(r.url()));
  page.on('response', (r) => r.status() >= 400 && seen.problems.push(`${r.status()} ${r.url()}`));
  page.on('requestfailed', (r) => seen.problems.push(`failed ${r.url()}: ${r.failure()?.errorText}`));
  page.on('console', (m) => m.type() === 'error' && seen.problems.push(`console: ${m.text()}`));
  page.on('pageerror', (e) => seen.problems.push(`page error: ${e.message}`));
  return seen;
}

// The WebAssembly files the page itself asked for, which leave out its
// service worker's.
function wasmFetched(page) {
  return page.evaluate(() => performance.getEntriesByType('resource')
    .map((entry) => new URL(entry.name).pathname.slice(1)).filter((name) => name.includes('.wasm')));
}

async function noteCspViolations(page) {
  if (probed) return;
  await page.evaluateOnNewDocument(() => {
    document.addEventListener('securitypolicyviolation', (e) => console.error(
      `content policy: ${e.violatedDirective} blocked ${e.blockedURI}`));
  });
}

function foreign(requests, origin) {
  return requests.filter((url) => {
    const u = new URL(url);
    return ['data:', 'blob:'].includes(u.protocol) ? false : u.origin !== origin;
  });
}

async function storedData(page) {
  const inPage = await page.evaluate(async () => ({
    cookie: document.cookie,
    localStorage: localStorage.length,
    sessionStorage: sessionStorage.length,
    caches: await Promise.all((await caches.keys()).map(async (name) =>
      (await (await caches.open(name)).keys()).map((r) => r.url).sort())),
    indexedDB: (await indexedDB.databases()).length,
  }));
  return {...inPage, cookies: (await page.cookies()).length};
}

// The built page's files, as paths under the folder it is served from; the
// folder itself stands for its index.html. stubwell-prize.html, the whole
// page in one file beside it, is handed out alone: the page never asks for
// it.
function pageFiles(folder) {
  const files = fs.readdirSync(pageRoot, {recursive: true})
    .filter((name) => fs.statSync(path.join(pageRoot, name)).isFile() && name !== 'stubwell-prize.html')
    .map((name) => folder + name.split(path.sep).join('/'));
  return [folder, ...files].sort();
}

test('a game asks its own origin only, keeps only its own files and raises no error', async () => {
  const server = await serve({probe: probed});
  const page = await newTab(browser);
  try {
    await noteCspViolations(page);
    const seen = watch(page, server);
    await open(page, server.url);
    await setTrackBar(page, 10);
    await pressBuy(page);
    await (await ariaElement(page, 'button', 'Reset', '#B_Reset')).click();
    await page.waitForFunction(() => document.getElementById('L_Sold').innerText === '000');
    await (await ariaElement(page, 'button', 'Bye!', '#B_Close')).focus();
    await page.keyboard.press('Enter');
    await waitForState(page, 'notice');
    await page.keyboard.press('Enter');
    await waitForState(page, 'ended');
    // The service worker has kept the page's files once it is ready.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));

    await seen.read();
    assert.deepEqual(foreign(seen.requests, server.origin), []);
    // The WebAssembly came gzipped, from a server that compresses nothing.
    assert.deepEqual([...new Set(await wasmFetched(page))], ['stubwell.wasm.gz']);
    assert.deepEqual(seen.problems, []);
    // One cache, of the page's own files; the service worker itself is kept
    // by the browser as any worker is.
    const files = pageFiles('/');
    const cached = files.filter((file) => file !== '/serviceworker.js').map((file) => server.origin + file);
    assert.deepEqual(await storedData(page),
      {cookie: '', localStorage: 0, sessionStorage: 0, caches: [cached], indexedDB: 0, cookies: 0});
    // The server's own log holds the worker's requests as well as the tab's:
    // between them they asked for every file of the page and nothing else.
    assert.deepEqual(server.requests.filter((r) => r.method !== 'GET'), []);
    // The probe, where there is one, is the test's and not the page's.
    const asked = server.requests.map((r) => r.path).filter((p) => p !== '/' + probeFile);
    assert.deepEqual([...new Set(asked)].sort(), files);
  } finally {
    await page.close();
    await server.close();
  }
});

// Opens the page, buys one ticket, and finds no error and no failed request.
async function buysATicketUntroubled(page, server) {
  const seen = watch(page, server);
  await open(page, server.url);
  await pressBuy(page);
  assert.equal(await textOf(page, 'L_Sold'), '1');
  await seen.read();
  assert.deepEqual(seen.problems, []);
}

test('the page works from a sub-path', async () => {
  const prefix = '/some/sub/path/';
  const server = await serve({prefix, probe: probed});
  const page = await newTab(browser);
  try {
    await buysATicketUntroubled(page, server);
    assert.deepEqual(server.requests.filter((r) => !r.path.startsWith(prefix)), []);
  } finally {
    await page.close();
    await server.close();
  }
});

// The page fetches its WebAssembly gzipped and inflates it itself (the first
// test above), unless the server has the browser inflate it on the way; a
// browser that cannot inflate takes the plain file.
const deliveries = [
  {
    name: 'gzipped, from a server that marks it gzip-encoded', fetched: 'stubwell.wasm.gz',
    headers: (file) => (file.endsWith('.gz') ? {'Content-Encoding': 'gzip'} : {}),
  },
  {
    name: 'plain, to a browser that cannot inflate', fetched: 'stubwell.wasm',
    skip: probed && 'WebDriver runs no script before the page\'s',
    prepare: (page) => page.evaluateOnNewDocument(() => {
      delete globalThis.DecompressionStream;
    }),
  },
];

for (const delivery of deliveries) {
  test(`the WebAssembly comes ${delivery.name}`, {skip: delivery.skip}, async () => {
    const server = await serve({headers: delivery.headers, probe: probed});
    const page = await newTab(browser);
    try {
      await delivery.prepare?.(page);
      await buysATicketUntroubled(page, server);
      const wasm = await wasmFetched(page);
      assert.ok(wasm.includes(delivery.fetched), `the page fetched ${JSON.stringify(wasm)}`);
      if (delivery.fetched !== 'stubwell.wasm')
        assert.ok(!wasm.includes('stubwell.wasm'), `the page fetched ${JSON.stringify(wasm)}`);
    } finally {
      await page.close();
      await server.close();
    }
  });
}

// Each way the page can fail to start, and what its message must speak of.
const failures = [
  {
    name: 'a browser without WebAssembly',
    // A script that runs before the page's own needs the DevTools protocol
    // or WebDriver BiDi.
    skip: probed && 'WebDriver runs no script before the page\'s',
    message: /WebAssembly/i,
    prepare: (page) => page.evaluateOnNewDocument(() => {
      delete globalThis.WebAssembly;
    }),
  },
  {
    name: 'the program failing to load',
    // Not the "Loading" shown while it loads.
    message: /(could not|couldn't|cannot|can't|failed to|unable to) (be )?load/i,
    answer: (file) => (/\.wasm(\.gz)?$/.test(file) ? 404 : undefined),
  },
  {
    // The window shows before the page's script has come, and goes.
    name: 'the page\'s script failing to load',
    message: /(could not|couldn't|cannot|can't|failed to|unable to) (be )?load/i,
    answer: (file) => (file === 'page.js' ? 404 : undefined),
  },
  {
    name: 'a browser with scripts turned off',
    skip: engine !== 'chromium' && 'only Chromium\'s protocol turns scripts off',
    message: /JavaScript/,
    prepare: (page) => page.setJavaScriptEnabled(false),
  },
  {
    name: 'the page opened as a file',
    message: /(server|http|file)/i,
    url: pathToFileURL(path.join(pageRoot, 'index.html')).href,
  },
];

for (const failure of failures) {
  test(`${failure.name} shows a clear message`, {skip: failure.skip}, async () => {
    const server = await serve({answer: failure.answer});
    const page = await newTab(browser);
    try {
      await failure.prepare?.(page);
      await page.goto(failure.url ?? server.url, {waitUntil: 'load'});
      try {
        await page.waitForFunction((source) => new RegExp(source, 'i').test(document.body?.innerText ?? ''),
          {timeout: patience}, failure.message.source);
      } catch {
        assert.fail(`the page says: ${JSON.stringify(await page.evaluate(() => document.body?.innerText ?? ''))}`);
      }
      assert.notEqual(await page.evaluate(() => document.documentElement.dataset.state), 'ready');
      assert.equal(await page.evaluate(() => document.getElementById('Stubwell').checkVisibility()), false,
        'the window shows beside the message');
    } finally {
      await page.close();
      await server.close();
    }
  });
}
