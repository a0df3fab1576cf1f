// What the page does besides the game: it asks its own origin only, keeps
// nothing in the browser, breaks no rule of its own content policy, works
// from any folder, and says so plainly when it cannot run.
import assert from 'node:assert/strict';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {after, before, test} from 'node:test';
import {
  aria, engine, launch, newTab, open, pageRoot, patience, pressBuy, serve, setTrackBar, textOf, waitForState,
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
    caches: (await caches.keys()).length,
    indexedDB: (await indexedDB.databases()).length,
  }));
  return {...inPage, cookies: (await page.cookies()).length};
}

test('a game asks its own origin only, stores nothing and raises no error', async () => {
  const server = await serve({probe: probed});
  const page = await newTab(browser);
  try {
    await noteCspViolations(page);
    const seen = watch(page, server);
    await open(page, server.url);
    await setTrackBar(page, 10);
    await pressBuy(page);
    await (await page.waitForSelector(aria('button', 'Reset'))).click();
    await page.waitForFunction(() => document.getElementById('L_Sold').innerText === '000');
    await (await page.waitForSelector(aria('button', 'Bye!'))).focus();
    await page.keyboard.press('Enter');
    await waitForState(page, 'notice');
    await page.keyboard.press('Enter');
    await waitForState(page, 'ended');

    await seen.read();
    assert.deepEqual(foreign(seen.requests, server.origin), []);
    assert.deepEqual(seen.problems, []);
    assert.deepEqual(await storedData(page),
      {cookie: '', localStorage: 0, sessionStorage: 0, caches: 0, indexedDB: 0, cookies: 0});
  } finally {
    await page.close();
    await server.close();
  }
});

test('the page works from a sub-path', async () => {
  const prefix = '/some/sub/path/';
  const server = await serve({prefix, probe: probed});
  const page = await newTab(browser);
  try {
    const seen = watch(page, server);
    await open(page, server.url);
    await pressBuy(page);
    assert.equal(await textOf(page, 'L_Sold'), '1');
    await seen.read();
    assert.deepEqual(seen.problems, []);
    assert.deepEqual(server.requests.filter((r) => !r.path.startsWith(prefix)), []);
  } finally {
    await page.close();
    await server.close();
  }
});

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
    answer: (file) => (file.endsWith('.wasm') ? 404 : undefined),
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
    } finally {
      await page.close();
      await server.close();
    }
  });
}
