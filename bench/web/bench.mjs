// The browser edition's benchmarks in Debian's headless Chromium, each a
// ratio to a floor timed alternately with it in the same run:
//   node bench/web/bench.mjs [REPETITIONS [PARTS [RUNS]]]
// A figure with a target is judged on the median of RUNS runs' medians (3
// unless told), each run printed; the others are reported from one run.
// - the start, from navigation to the first frame after the page is ready
//   with every label, picture and control painted, against the page's own
//   window copied as static markup with no script; beside it, against a page
//   of the same viewport that paints one label and an empty canvas of the
//   board's size (floor.html); the first frame that shows the whole window,
//   which comes before the page is ready; and the requests the page and the
//   copy make until their first frame after ready;
// - a run of 100 tickets, per ticket, the work to compute and draw each
//   frame, against putting the same changed pixels into the canvases
//   (run.html);
// - the start of stubwell-prize.html opened from disk, against the static
//   window as one file from disk, carrying the same pictures, and against the
//   floor opened from disk as one file too;
// - the start on a phone held upright at a device pixel ratio of 2.625,
//   against the static window and the same floor there, with the longest
//   task of the start;
// - a step of the player's side's track bar, from the key to its texts and
//   chart set, against setting the same texts and putting the same chart
//   pixels, prepared beforehand, with the step to 100 tickets reported.
// The page is the one scripts/web.sh built into build/web (or
// STUBWELL_WEB_ROOT); puppeteer-core comes from the browser tests' modules.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {createRequire} from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.resolve(here, '../..');
const require = createRequire(path.join(source, 'tests/web/package.json'));
const puppeteer = require('puppeteer-core');

const pageRoot = process.env.STUBWELL_WEB_ROOT ?? path.join(source, 'build/web');
// The page's modules before scripts/web.sh bundled them, for the run's page.
const moduleRoot = path.join(source, 'build/webmodules');
const repetitions = Number(process.argv[2] ?? 15);
// Which of them: any of start, file, run, phone and players, comma-separated;
// all by default.
const parts = new Set((process.argv[3] ?? 'start,file,run,phone,players').split(','));
// A figure with a target is measured in this many runs of those
// repetitions, and judged on the median of the runs' medians: one run's
// median still moves with what the machine did meanwhile.
const runs = Number(process.argv[4] ?? 3);

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.png': 'image/png', '.woff2': 'font/woff2',
};

// The page at the root, its modules under /modules/ and the benchmark's own
// pages under /bench/, never cached. Isolated, the run's page gets the finer clock that cross-origin
// isolation allows.
async function serve({isolated = false, root: served = pageRoot} = {}) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let relative = decodeURIComponent(url.pathname);
    if (relative.endsWith('/')) relative += 'index.html';
    const [root, rest] = relative.startsWith('/bench/') ? [here, relative.slice(7)]
      : relative.startsWith('/modules/') ? [moduleRoot, relative.slice(9)] : [served, relative.slice(1)];
    const file = path.resolve(root, rest);
    const headers = {'Cache-Control': 'no-store', 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream'};
    if (isolated) Object.assign(headers, {'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp'});
    fs.readFile(file, (error, body) => {
      if (error || !file.startsWith(root + path.sep)) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, headers);
      response.end(body);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((resolve) => {
    server.close(resolve);
    server.closeAllConnections();
  })};
}

// Run in every page before its own scripts: once the page says it is ready,
// and its pictures and fonts have loaded, the time at the end of the next
// frame, counted from the navigation's start; and the same once the window
// shows whole (firstFullFrame), which the static floors never report.
function watchFirstFrame() {
  const atFrameEnd = (name) => {
    void document.body.offsetHeight;
    Promise.all([document.fonts.ready, ...[...document.images].map((image) => image.decode().catch(() => {}))])
      .then(() => requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => { globalThis[name] = performance.now(); };
        channel.port2.postMessage(0);
      }));
  };
  // The requests begun before time, the page's own included, and the bytes
  // of their bodies as they came: none is cached.
  globalThis.requestsUntil = (time) => {
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
      .filter((e) => e.startTime <= time);
    return {count: entries.length, bytes: entries.reduce((sum, e) => sum + e.encodedBodySize, 0)};
  };
  new MutationObserver((records, observer) => {
    if (globalThis.firstFullFrame === undefined && !globalThis.fullFrameAsked && document.querySelector('#Stubwell.drawn')) {
      globalThis.fullFrameAsked = true;
      atFrameEnd('firstFullFrame');
    }
    if (document.documentElement.dataset.state !== 'ready') return;
    observer.disconnect();
    atFrameEnd('firstFrame');
  }).observe(document, {subtree: true, attributes: true, attributeFilter: ['data-state', 'class']});
}

const desktop = {width: 787, height: 570, deviceScaleFactor: 1};
const phone = {width: 400, height: 854, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true};

// One start in a fresh browser context, so that nothing is cached; with
// trace, also the longest task of the renderer's main thread until then
// (tracing slows the start a little).
async function start(browser, url, viewport, {trace = false} = {}) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(viewport);
    await page.evaluateOnNewDocument(watchFirstFrame);
    if (trace) await page.tracing.start({categories: ['disabled-by-default-devtools.timeline', 'devtools.timeline', 'toplevel']});
    await page.goto(url, {waitUntil: 'load'});
    await page.waitForFunction(() => globalThis.firstFrame !== undefined, {timeout: 60_000, polling: 50});
    const [time, full, requests] = await page.evaluate(() => [globalThis.firstFrame, globalThis.firstFullFrame ?? globalThis.firstFrame,
      requestsUntil(globalThis.firstFrame)]);
    if (!trace) return {time, full, requests};
    return {time, full, requests, longest: longestTask(JSON.parse(new TextDecoder().decode(await page.tracing.stop())).traceEvents)};
  } finally {
    await context.close();
  }
}

// The longest task on a renderer's main thread, in milliseconds.
function longestTask(events) {
  const mains = new Set(events.filter((e) => e.name === 'thread_name' && e.args?.name === 'CrRendererMain').map((e) => `${e.pid}:${e.tid}`));
  return Math.max(0, ...events.filter((e) => e.name === 'RunTask' && e.ph === 'X' && mains.has(`${e.pid}:${e.tid}`)).map((e) => e.dur / 1000));
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const range = (ratios) => `[${Math.min(...ratios).toFixed(2)}-${Math.max(...ratios).toFixed(2)} over ${ratios.length}]`;

function ratioLine(label, ratios, target, extra = '') {
  const r = median(ratios);
  let line = `ratio  ${label.padEnd(62)} ${r.toFixed(2).padStart(5)}x  ${range(ratios)}`;
  if (target) line += `  target <= ${target.toFixed(2)}x  ${r <= target ? 'met' : 'MISSED'}`;
  console.log(line + extra);
  return !target || r <= target;
}

// A figure measured in several runs, each run's per-repetition ratios in
// ratiosOfRuns: each run printed, then the verdict on the median of their
// medians, with extra for each run (extraOf(i)) and for the whole.
function verdictLine(label, ratiosOfRuns, target, extraOf = () => '', extra = '') {
  ratiosOfRuns.forEach((ratios, i) => console.log(
    `  run ${i + 1} of ${ratiosOfRuns.length}: ${label.padEnd(62)} ${median(ratios).toFixed(2).padStart(5)}x  ${range(ratios)}${extraOf(i)}`));
  const medians = ratiosOfRuns.map(median);
  const r = median(medians);
  // A third decimal where two would show the target itself missed.
  const digits = r !== target && r.toFixed(2) === target.toFixed(2) ? 3 : 2;
  console.log(`ratio  ${label.padEnd(62)} ${r.toFixed(digits).padStart(5)}x  [runs ${medians.map((m) => m.toFixed(2)).join(' ')},` +
    ` each over ${ratiosOfRuns[0].length}]  target <= ${target.toFixed(2)}x  ${r <= target ? 'met' : 'MISSED'}${extra}`);
  return r <= target;
}

// The page at url in a fresh browser context, once it is ready: what
// inPage, run there, returns.
async function whenReady(browser, url, viewport, inPage) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(viewport);
    await page.goto(url, {waitUntil: 'load'});
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready', {timeout: 60_000});
    return await page.evaluate(inPage);
  } finally {
    await context.close();
  }
}

// Where the board lies and what viewport the page at url asks for, for the
// floor page.
async function floorUrl(browser, url, floorPage, viewport) {
  const {meta, box, sizes} = await whenReady(browser, url, viewport, () => {
    const r = document.getElementById('board').getBoundingClientRect();
    return {
      meta: document.getElementById('viewport').content,
      box: {left: r.left, top: r.top, width: r.width, height: r.height},
      sizes: [...document.querySelectorAll('canvas')].map((c) => `${c.width}x${c.height}`).join(','),
    };
  });
  const query = new URLSearchParams({viewport: meta, ...Object.fromEntries(Object.entries(box).map(([k, v]) => [k, String(v)]))});
  return {floor: `${floorPage}?${query}`, sizes};
}

async function startBenchmark(browser, url, floorPage, viewport) {
  const {floor, sizes} = await floorUrl(browser, url, floorPage, viewport);
  return {...await alternate(browser, url, floor, viewport), sizes};
}

// Starts of the page at url and of its floor, alternated.
async function alternate(browser, url, floor, viewport) {
  // Once each, unmeasured, so that both have the same files in the
  // system's caches.
  await start(browser, url, viewport);
  await start(browser, floor, viewport);
  // Each repetition takes the best of a few starts of each, alternated:
  // other work on the machine only ever adds time.
  const ratios = [], times = [], floors = [], fulls = [], requests = {subject: [], floor: []};
  for (let i = 0; i < repetitions; i++) {
    const best = {subject: Infinity, floor: Infinity, full: Infinity};
    for (let t = 0; t < 3; t++) {
      for (const which of (i + t) % 2 ? ['floor', 'subject'] : ['subject', 'floor']) {
        const started = await start(browser, which === 'subject' ? url : floor, viewport);
        best[which] = Math.min(best[which], started.time);
        if (which === 'subject') best.full = Math.min(best.full, started.full);
        requests[which].push(started.requests);
      }
    }
    ratios.push(best.subject / best.floor);
    times.push(best.subject);
    floors.push(best.floor);
    fulls.push(best.full);
  }
  // The browser asks for the page's icon when it likes, before the first
  // frame or after it: the start in the middle by requests and bytes.
  const requestsOf = (starts) => starts.sort((a, b) => a.count - b.count || a.bytes - b.bytes)[Math.floor(starts.length / 2)];
  return {ratios, subject: median(times), floor: median(floors), full: median(fulls),
    requests: {subject: requestsOf(requests.subject), floor: requestsOf(requests.floor)}};
}

// The floor the start is judged against: the page's own window as it stands once
// started, copied into static markup beside the page's files, its canvases
// as pictures, with no script and no WebAssembly. What the browser alone
// costs to lay out and paint this window, which no page that shows it can
// avoid. Written into folder.
async function staticWindow(browser, url, viewport, folder) {
  const html = await whenReady(browser, url, viewport, () => {
    for (const canvas of document.querySelectorAll('canvas')) {
      const picture = document.createElement('img');
      picture.src = canvas.toDataURL();
      picture.style.cssText = canvas.style.cssText;
      // As the style sheet shows a canvas.
      for (const property of ['display', 'image-rendering']) picture.style.setProperty(property, getComputedStyle(canvas).getPropertyValue(property));
      picture.id = canvas.id;
      picture.className = canvas.className;
      canvas.replaceWith(picture);
    }
    for (const element of document.querySelectorAll('script, link[rel=preload], link[rel=manifest], meta[http-equiv]'))
      element.remove();
    delete document.documentElement.dataset.state;
    // Ready as soon as it is parsed.
    document.body.insertAdjacentHTML('beforeend', '<script>document.documentElement.dataset.state = "ready";</script>');
    return '<!DOCTYPE html>\n' + document.documentElement.outerHTML;
  });
  fs.cpSync(pageRoot, folder, {recursive: true});
  fs.writeFileSync(path.join(folder, 'index.html'), html);
}

// The static window in folder as one file, static.html, with its style
// sheet, font and pictures inline as stubwell-prize.html carries them.
function staticOneFile(folder) {
  const dataUrl = (name) => `data:${types[path.extname(name)]};base64,${fs.readFileSync(path.join(folder, name)).toString('base64')}`;
  const style = fs.readFileSync(path.join(folder, 'page.css'), 'utf8')
    .replace(/url\(["']?([\w.-]+\.woff2)["']?\)/g, (_, name) => `url("${dataUrl(name)}")`);
  const html = fs.readFileSync(path.join(folder, 'index.html'), 'utf8')
    .replace(/<link rel="(?:icon|manifest)"[^>]*>/g, '')
    .replace('<link rel="stylesheet" href="page.css">', () => `<style>${style}</style>`)
    .replace(/\bsrc="([\w.-]+\.png)"/g, (_, name) => `src="${dataUrl(name)}"`);
  // Anything left that names a file beside it would make it no floor for a
  // page in one file.
  const named = html.match(/\b(?:src|href)="(?!data:)[^"]*"|<link[^>]*rel="stylesheet"/);
  if (named) throw new Error(`the static window in one file still names ${named[0]}`);
  const file = path.join(folder, 'static.html');
  fs.writeFileSync(file, html);
  return pathToFileURL(file).href;
}

// The page at url against its window copied as static markup at the same
// viewport, served (or, with oneFile, as one file opened from disk), in
// count runs against the same copy.
async function againstStaticWindow(browser, url, viewport, {oneFile = false, count = 1} = {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'stubwell-static-'));
  let copy;
  try {
    await staticWindow(browser, plain.url, viewport, folder);
    let floor;
    if (oneFile) {
      floor = staticOneFile(folder);
    } else {
      copy = await serve({root: folder});
      floor = copy.url;
    }
    const results = [];
    for (let i = 0; i < count; i++) results.push(await alternate(browser, url, floor, viewport));
    return results;
  } finally {
    await copy?.close();
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

// The first drawing of the canvases at the sizes the page gave them, in a
// fresh page: the median over a few.
async function firstDraw(browser, server, viewport, sizes) {
  const times = [];
  for (let i = 0; i < 5; i++) {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.setViewport(viewport);
      await page.goto(`${server.url}bench/run.html?sizes=${sizes}`, {waitUntil: 'load'});
      await page.waitForFunction(() => globalThis.firstDraw !== undefined, {timeout: 60_000});
      times.push(await page.evaluate(() => globalThis.firstDraw));
    } finally {
      await context.close();
    }
  }
  return median(times);
}

async function runBenchmark(browser, server) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(desktop);
    await page.goto(`${server.url}bench/run.html`, {waitUntil: 'load'});
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready', {timeout: 60_000});
    for (let i = 0; i < 3; i++) await page.evaluate((i) => globalThis.benchRun(i), i);
    const results = [];
    for (let i = 0; i < repetitions; i++) results.push(await page.evaluate((i) => globalThis.benchRun(i), i));
    return results;
  } finally {
    await context.close();
  }
}

// stubwell-prize.html opened from disk, against the floor opened from disk
// as one file too: its script inline and its font a data: URL.
async function fileStartBenchmark(browser, viewport) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'stubwell-bench-'));
  try {
    const subject = path.join(folder, 'stubwell-prize.html');
    fs.copyFileSync(path.join(pageRoot, 'stubwell-prize.html'), subject);
    const font = fs.readFileSync(path.join(pageRoot, 'StubwellSans.woff2')).toString('base64');
    const script = fs.readFileSync(path.join(here, 'floor.js'), 'utf8');
    const floor = fs.readFileSync(path.join(here, 'floor.html'), 'utf8')
      .replace('url("/StubwellSans.woff2")', `url("data:font/woff2;base64,${font}")`)
      .replace('<script src="floor.js"></script>', () => `<script>${script}</script>`);
    fs.writeFileSync(path.join(folder, 'floor.html'), floor);
    const url = pathToFileURL(subject).href;
    return {
      ...await startBenchmark(browser, url, pathToFileURL(path.join(folder, 'floor.html')).href, viewport),
      still: (await againstStaticWindow(browser, url, viewport, {oneFile: true}))[0],
    };
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

// In the view: its track bar stepped from 1 to 100 tickets by the arrow key,
// each step timed until the layout is done, the texts, names and pixels it
// set kept; then the same texts and pixels set again without the module,
// each only where it changes, as the view sets them.
function playerSteps() {
  const view = document.getElementById('players-view');
  const input = document.getElementById('PlayerTrackBar');
  const key = (name) => input.dispatchEvent(new KeyboardEvent('keydown', {key: name, bubbles: true, cancelable: true}));
  const labels = [...view.querySelectorAll('.player-label[id]')];
  const canvas = document.getElementById('PlayerChart');
  const context = canvas.getContext('2d');
  const description = document.getElementById('PlayerChart-description');
  const money = view.querySelector('.money-labels');
  key('Home');
  const steps = [];
  let subject = 0, last = 0;
  for (let n = 2; n <= 100; n++) {
    const begin = performance.now();
    key('ArrowRight');
    void view.offsetHeight;
    const time = performance.now() - begin;
    subject += time;
    if (n === 100) last = time;
    steps.push({
      texts: labels.map((e) => e.textContent), names: labels.map((e) => e.getAttribute('aria-label')),
      value: input.value, valueText: input.getAttribute('aria-valuetext'), description: description.textContent,
      money: [...money.children].map((e) => [e.style.left, e.textContent]),
      image: context.getImageData(0, 0, canvas.width, canvas.height),
    });
  }
  key('Home');
  let floor = 0;
  for (const step of steps) {
    const begin = performance.now();
    labels.forEach((e, i) => {
      if (e.textContent !== step.texts[i]) e.textContent = step.texts[i];
      if (step.names[i] !== null) e.setAttribute('aria-label', step.names[i]);
    });
    input.value = step.value;
    input.setAttribute('aria-valuetext', step.valueText);
    description.textContent = step.description;
    while (money.children.length > step.money.length) money.lastChild.remove();
    step.money.forEach(([left, text], i) => {
      const e = money.children[i] ?? money.appendChild(money.firstChild.cloneNode(true));
      e.style.left = left;
      if (e.textContent !== text) e.textContent = text;
    });
    context.putImageData(step.image, 0, 0);
    void view.offsetHeight;
    floor += performance.now() - begin;
  }
  return {subject: subject / steps.length, floor: floor / steps.length, last};
}

async function playersBenchmark(browser, server) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(desktop);
    await page.goto(`${server.url}#players`, {waitUntil: 'load'});
    await page.waitForFunction(() => document.documentElement.dataset.state === 'players' &&
      document.getElementById('AheadExact')?.textContent, {timeout: 60_000});
    for (let i = 0; i < 3; i++) await page.evaluate(playerSteps);
    const results = [];
    for (let i = 0; i < repetitions; i++) results.push(await page.evaluate(playerSteps));
    return results;
  } finally {
    await context.close();
  }
}

const launchArgs = ['--no-sandbox', '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'];

const plain = await serve();
const isolated = await serve({isolated: true});
const browser = await puppeteer.launch({
  executablePath: process.env.STUBWELL_CHROMIUM ?? '/usr/bin/chromium',
  headless: true, args: launchArgs, defaultViewport: null, protocolTimeout: 600_000,
});
let met = true;
try {
  const ms = (v) => `${v.toFixed(1)} ms`;
  const kB = (requests) => `${requests.count} (${(requests.bytes / 1000).toFixed(1)} kB)`;
  if (parts.has('start')) {
    const still = await againstStaticWindow(browser, plain.url, desktop, {count: runs});
    met = verdictLine('start: the page / its window as static markup, no script', still.map((r) => r.ratios), 1.25,
      (i) => `  (${ms(still[i].subject)} vs ${ms(still[i].floor)})`,
      `  (${ms(median(still.map((r) => r.subject)))} vs ${ms(median(still.map((r) => r.floor)))})`) && met;
    console.log(`reported  first full frame of the page: ${ms(median(still.map((r) => r.full)))}` +
      ` of a ${ms(median(still.map((r) => r.subject)))} start`);
    const {requests} = still.at(-1);
    console.log(`reported  requests to the first frame after ready: the page ${kB(requests.subject)},` +
      ` its static window ${kB(requests.floor)}`);
    const desk = await startBenchmark(browser, plain.url, `${plain.url}bench/floor.html`, desktop);
    ratioLine('start: the page / one label and an empty canvas', desk.ratios, 0,
      `  (${ms(desk.subject)} vs ${ms(desk.floor)})`);
  }
  if (parts.has('file')) {
    const file = await fileStartBenchmark(browser, desktop);
    ratioLine('start from disk: stubwell-prize.html / its static window in one file', file.still.ratios, 0,
      `  (${ms(file.still.subject)} vs ${ms(file.still.floor)})`);
    ratioLine('start from disk: stubwell-prize.html / the floor in one file', file.ratios, 0,
      `  (${ms(file.subject)} vs ${ms(file.floor)})`);
    console.log(`reported  first full frame from disk: ${ms(file.still.full)} of a ${ms(file.still.subject)} start`);
  }
  if (parts.has('run')) {
    const run = [];
    for (let i = 0; i < runs; i++) run.push(await runBenchmark(browser, isolated));
    const us = (results, key) => `${median(results.map((r) => r[key] * 1000)).toFixed(2)} us`;
    met = verdictLine('a run of 100 tickets, per ticket / the changed pixels put', run.map((results) => results.map((r) => r.subject / r.floor)), 1.5,
      (i) => `  (${us(run[i], 'subject')} vs ${us(run[i], 'floor')} a ticket, ${median(run[i].map((r) => r.changed)).toFixed(0)} pixels changed)`,
      `  (${us(run.flat(), 'subject')} vs ${us(run.flat(), 'floor')} a ticket)`) && met;
  }
  if (parts.has('phone')) {
    const upright = await startBenchmark(browser, plain.url, `${plain.url}bench/floor.html`, phone);
    const [still] = await againstStaticWindow(browser, plain.url, phone);
    const traced = await start(browser, plain.url, phone, {trace: true});
    ratioLine('start on a phone at 2.625: the page / its static window there', still.ratios, 0,
      `  (${ms(still.subject)} vs ${ms(still.floor)})`);
    ratioLine('start on a phone at 2.625: the page / the same floor', upright.ratios, 0,
      `  (${ms(upright.subject)} vs ${ms(upright.floor)})`);
    console.log(`reported  longest task at start on the phone: ${ms(traced.longest)}`);
    const drawn = await firstDraw(browser, plain, phone, upright.sizes);
    console.log(`reported  first drawing of the canvases on the phone (${upright.sizes} device pixels): ${ms(drawn)} of a ${ms(upright.subject)} start`);
  }
  if (parts.has('players')) {
    const steps = [];
    for (let i = 0; i < runs; i++) steps.push(await playersBenchmark(browser, isolated));
    const time = (results, key) => `${median(results.map((r) => r[key])).toFixed(3)} ms`;
    met = verdictLine('a step of the player\'s side\'s track bar / its texts and chart set', steps.map((results) => results.map((r) => r.subject / r.floor)), 1.5,
      (i) => `  (${time(steps[i], 'subject')} vs ${time(steps[i], 'floor')})`,
      `  (${time(steps.flat(), 'subject')} vs ${time(steps.flat(), 'floor')})`) && met;
    const last = steps.flat().map((r) => r.last);
    console.log(`reported  the step to 100 tickets, the longest: ${ms(median(last))} (at most ${ms(Math.max(...last))})`);
  }
} finally {
  await browser.close();
  await plain.close();
  await isolated.close();
}
process.exitCode = met ? 0 : 1;
