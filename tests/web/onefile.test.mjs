// stubwell-prize.html, the whole page in one file, as a user gets it: saved
// as a browser saves a download ("Stubwell Prize (1).html") into a folder
// whose name has a space, and opened from disk. It plays as the served page
// does, in its language, centred on a larger screen, and says nothing in the
// console. In Chromium also: it asks for nothing but itself with the network
// off, screen readers get the served page's tree, a phone held upright gets
// the served page's panels, and served from a web server it plays too.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {after, before, test} from 'node:test';
import {firstFrameAsReady} from './firstframe.mjs';
import {
  assertCentred, engine, figure, launch, newTab, open, pageRoot, patience, pressBuy, serve, setTrackBar, showAt, slider, states,
  trackBarValue,
} from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const chromiumOnly = {skip: engine !== 'chromium' && 'needs Chromium\'s emulation, request log or accessibility tree'};
const soldOut = states.find((s) => s.name === 'sold-out');

// The file with script inline before the page's own, allowed by its hash.
function withScript(html, script) {
  const hash = `'sha256-${crypto.createHash('sha256').update(script).digest('base64')}'`;
  const policy = html.replace(/script-src /, `script-src ${hash} `);
  assert.notEqual(policy, html, 'the one file has no script-src');
  return policy.replace(/<head>/, `<head><script>${script}</script>`);
}

// WebKit's driver passes on none of the page's messages and runs no script
// before the page's: there the copy carries probe.js inline, which keeps
// them.
const withProbe = (html) => withScript(html, fs.readFileSync(path.join(here, 'probe.js'), 'utf8'));

const running = {};
before(async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'Stubwell downloads '));
  const copy = path.join(folder, 'Stubwell Prize (1).html');
  const html = fs.readFileSync(path.join(pageRoot, 'stubwell-prize.html'), 'utf8');
  fs.writeFileSync(copy, engine === 'webkit' ? withProbe(html) : html);
  running.folder = folder;
  running.file = pathToFileURL(copy).href;
  running.server = await serve({probe: engine === 'webkit'});
  running.browser = await launch();
});
after(async () => {
  await running.browser?.close();
  await running.server?.close();
  if (running.folder) fs.rmSync(running.folder, {recursive: true, force: true});
});

// A tab that keeps every console message, page error and content policy
// violation of its page, and every request it makes.
async function watchedTab(viewport) {
  const page = await newTab(running.browser, viewport);
  const seen = {messages: [], requests: []};
  if (engine === 'webkit') {
    seen.read = async () => {
      const probe = await page.evaluate(() => globalThis.stubwellProbe);
      if (!probe) throw new Error('the probe did not run');
      return probe.problems;
    };
    return {page, seen};
  }
  await page.evaluateOnNewDocument(() => {
    document.addEventListener('securitypolicyviolation', (e) => console.error(
      `content policy: ${e.violatedDirective} blocked ${e.blockedURI}`));
  });
  page.on('console', (m) => seen.messages.push(`console ${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => seen.messages.push(`page error: ${e.message}`));
  page.on('request', (r) => seen.requests.push(r.url()));
  page.on('requestfailed', (r) => seen.messages.push(`failed ${r.url()}: ${r.failure()?.errorText}`));
  seen.read = async () => seen.messages;
  return {page, seen};
}

// What a user meets after each run: every label's text, what the live region
// said, the notices, and the canvases' pictures.
async function shown(page) {
  const labels = await page.$$eval('.label', (all) => Object.fromEntries(all.map((e) => [e.id, e.innerText])));
  const announced = await page.$eval('#announcer', (e) => e.innerText.trim());
  // Chromium warns in the page's console when a canvas is read often, so
  // there each is read through a copy made for reading. WebKit copies between
  // canvases on its GPU, not always exactly (a board once came out different),
  // so the other engines read the canvas itself.
  const pictures = {};
  for (const id of ['board', 'WinnersGraph', 'ProfitGraph']) {
    const {width, height, base64} = await page.$eval(`#${id}`, (canvas, viaCopy) => {
      let source = canvas;
      if (viaCopy) {
        source = document.createElement('canvas');
        source.width = canvas.width;
        source.height = canvas.height;
        source.getContext('2d', {willReadFrequently: true}).drawImage(canvas, 0, 0);
      }
      const data = source.getContext('2d').getImageData(0, 0, source.width, source.height).data;
      let binary = '';
      for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
      return {width: source.width, height: source.height, base64: btoa(binary)};
    }, engine === 'chromium');
    pictures[id] = `${width}x${height} ${crypto.createHash('sha256').update(base64).digest('hex')}`;
  }
  return {labels, announced, pictures};
}

// The sold-out box of states.json, bought to the end by keyboard.
async function playToTheEnd(page) {
  await page.evaluate(([high, low]) => globalThis.stubwellSeed(high, low), soldOut.seed);
  const record = [await shown(page)];
  for (const [position, presses] of soldOut.runs) {
    await setTrackBar(page, position);
    for (let i = 0; i < presses; i++) {
      const notices = await pressBuy(page);
      record.push({notices, ...await shown(page)});
    }
  }
  return record;
}

async function inTab(url, body, viewport) {
  const {page, seen} = await watchedTab(viewport);
  try {
    await open(page, url);
    const result = await body(page, seen);
    assert.deepEqual(await seen.read(), [], `${url} said something in the console`);
    return result;
  } finally {
    await page.close();
  }
}

test('the renamed copy opened from disk plays a box to the end as the served page does, and is centred on a larger screen', async () => {
  const served = await inTab(running.server.url, playToTheEnd);
  const projector = {width: 1024, height: 768};
  const file = await inTab(running.file, async (page) => {
    const record = await playToTheEnd(page);
    await showAt(page, projector);
    await assertCentred(page, projector);
    return record;
  });
  assert.equal(file.length, 1 + soldOut.runs.reduce((sum, [, presses]) => sum + presses, 0));
  assert.ok(file.at(-1).labels.L_Remaining.startsWith('0'), `left: ${file.at(-1).labels.L_Remaining}`);
  assert.ok(file.some((run) => run.notices?.length), 'no notice on the way');
  assert.deepEqual(file, served);
});

// The WebAssembly the file carries is held back by the page's own hook
// (files.js), set before its scripts run: in WebKit, which runs none before
// them, inline in a copy of the file.
test('with its WebAssembly held back, the first frame is the ready window but for its canvases, nothing moved', async () => {
  const hold = 'globalThis.stubwellHeldBack = new Promise((resolve) => { globalThis.stubwellRelease = resolve; });';
  let url = running.file;
  if (engine === 'webkit') {
    const held = path.join(running.folder, 'Stubwell Prize (2).html');
    fs.writeFileSync(held, withScript(fs.readFileSync(fileURLToPath(running.file), 'utf8'), hold));
    url = pathToFileURL(held).href;
  }
  const page = await newTab(running.browser);
  try {
    if (engine !== 'webkit') await page.evaluateOnNewDocument(hold);
    await page.goto(url, {waitUntil: 'load'});
    await page.waitForFunction(() => document.getElementById('Stubwell').classList.contains('drawn'), {timeout: patience});
    await firstFrameAsReady(page, () => page.evaluate(() => globalThis.stubwellRelease()));
  } finally {
    await page.close();
  }
});

test('?lang=fr shows the served page\'s French, its pictures from the file itself', async () => {
  const french = async (page) => {
    // The pictures of the language load after the page has said it is ready.
    await page.waitForFunction(() => [...document.images].every((e) => e.complete));
    return page.evaluate(() => ({
      lang: document.documentElement.lang,
      title: document.title,
      labels: [...document.querySelectorAll('.label, .caption')].map((e) => e.innerText),
      pictures: [...document.images].map((e) => ({id: e.id, complete: e.complete, width: e.naturalWidth})),
      sources: [...document.images].map((e) => e.src.slice(0, 5)),
      poster: document.getElementById('Image1').src,
    }));
  };
  const served = await inTab(running.server.url + '?lang=fr', french);
  const file = await inTab(running.file + '?lang=fr', french);
  assert.equal(file.lang, 'fr');
  assert.ok(file.sources.every((s) => s === 'data:'), `pictures from ${file.sources}`);
  const poster = fs.readFileSync(path.join(pageRoot, 'payout-fr.png')).toString('base64');
  assert.equal(file.poster, `data:image/png;base64,${poster}`);
  assert.match(served.poster, /\/payout-fr\.png$/);
  for (const result of [served, file]) {
    delete result.sources;
    delete result.poster;
  }
  assert.deepEqual(file, served);
});

test('with the network off it asks for nothing but itself', chromiumOnly, () => inTab(running.file, async (page, seen) => {
  await page.setOfflineMode(true);
  await page.reload({waitUntil: 'load'});
  await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
  await setTrackBar(page, 5);
  await pressBuy(page);
  const others = seen.requests.filter((url) => url !== running.file && !/^(data|blob):/.test(url));
  assert.deepEqual(others, []);
  assert.ok(seen.requests.includes(running.file));
  assert.equal(await page.evaluate(() => navigator.serviceWorker?.controller ?? null), null);
}));

test('screen readers get the served page\'s tree at a new box and after a run', chromiumOnly, async () => {
  // The nodes' ids differ between any two pages, and the addresses between
  // the served page and the file.
  const tree = async (page) => JSON.parse(JSON.stringify(await page.accessibility.snapshot({interestingOnly: false}),
    (key, value) => (['backendNodeId', 'loaderId', 'url'].includes(key) ? undefined : value)));
  const trees = async (page) => {
    const atNew = await tree(page);
    await page.evaluate(() => globalThis.stubwellSeed(0, 21));
    await setTrackBar(page, 7);
    await pressBuy(page);
    return [atNew, await tree(page)];
  };
  const served = await inTab(running.server.url, trees);
  const file = await inTab(running.file, trees);
  assert.deepEqual(file, served);
});

test('held upright, the panels stand as on the served page, and the track bar drags', chromiumOnly, async () => {
  const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
  const places = (page) => page.evaluate(() => {
    const items = {};
    for (const e of document.querySelectorAll('#Stubwell > [id]:not([hidden])')) {
      const r = e.getBoundingClientRect();
      items[e.id] = [r.left + scrollX, r.top + scrollY, r.width, r.height];
    }
    return {items, upright: document.documentElement.classList.contains('upright'), width: innerWidth};
  });
  const served = await inTab(running.server.url, places, phone);
  const file = await inTab(running.file, async (page) => {
    const placed = await places(page);
    // From the thumb at 1, the track bar's inset and half a thumb from its
    // left end at the page's scale, to the middle.
    const bar = await slider(page);
    await bar.scrollIntoView();
    const box = await bar.boundingBox();
    const scale = box.width / await bar.evaluate((e) => e.offsetWidth);
    const [from, to, y] = [box.x + 8.5 * scale, box.x + box.width / 2, box.y + box.height / 2];
    await page.touchscreen.touchStart(from, y);
    for (let step = 1; step <= 5; step++) await page.touchscreen.touchMove(from + (to - from) * step / 5, y);
    await page.touchscreen.touchEnd();
    const value = await trackBarValue(page);
    assert.ok(value >= 47 && value <= 54, `dragged to the middle, at ${value}`);
    return placed;
  }, phone);
  assert.ok(file.upright, 'the page did not stand upright');
  assert.deepEqual(file, served);
});

test('served from a web server at any path, it plays and asks for nothing else', chromiumOnly, async () => {
  // An origin of its own, where the served page has installed no worker.
  const platform = await serve({prefix: '/course/files/'});
  try {
    await inTab(platform.url + 'stubwell-prize.html', async (page) => {
      await setTrackBar(page, 3);
      assert.deepEqual(await pressBuy(page), []);
      assert.equal(await figure(page, 'L_Remaining'), 397);
      assert.equal(await page.evaluate(async () => (await navigator.serviceWorker.getRegistrations()).length), 0);
    });
    assert.deepEqual(platform.requests.map((r) => r.path), ['/course/files/stubwell-prize.html']);
  } finally {
    await platform.close();
  }
});
