// What the browser tests share: the built page served on loopback, a browser
// started so that it reaches nothing else, and the page driven as a user
// drives it, through its accessibility tree and the keyboard.
//
// STUBWELL_WEB_ENGINE chooses the browser: chromium (the default) and firefox
// through puppeteer-core, webkit through WebDriver (webkit.mjs). Chromium's
// accessibility tree is read whole; Firefox and WebKit give none to a test,
// so there the page is found through ARIA locators and read from the DOM.
import assert from 'node:assert/strict';
import {after, before} from 'node:test';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));

export const engine = process.env.STUBWELL_WEB_ENGINE ?? 'chromium';
if (!['chromium', 'firefox', 'webkit'].includes(engine)) throw new Error(`no browser engine "${engine}"`);

// Built by scripts/web.sh.
export const pageRoot = process.env.STUBWELL_WEB_ROOT ?? path.resolve(here, '../../build/web');
// Written by window_states (see CMakeLists.txt), one folder per scale.
export const windowRoot = process.env.STUBWELL_WINDOW_STATES ?? '';

export const states = JSON.parse(fs.readFileSync(path.join(here, 'states.json'), 'utf8'));

export function windowAt(scale) {
  const file = path.join(windowRoot, `x${scale}`, 'window.json');
  if (!fs.existsSync(file)) throw new Error(`no ${file}: run the window_states fixtures first`);
  return JSON.parse(fs.readFileSync(file, 'utf8'));
}

// Generous: a loaded two-core machine can take seconds over a page load.
export const patience = 60_000;

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.woff2': 'font/woff2',
  '.ttf': 'font/ttf',
};

// The file that probe.js is served as, beside the page's own.
export const probeFile = 'stubwell-test-probe.js';

// Serves root under prefix on a free loopback port. answer(relativePath) may
// return an HTTP status to send instead of the file, or a promise of one (or
// of nothing, for the file) that holds the answer back, and headers(relativePath)
// more headers to send with it. Every request is kept in server.requests. With probe, the page loads probe.js first, as a file of
// its own origin since its content policy forbids inline scripts.
export async function serve({root = pageRoot, prefix = '/', answer = () => undefined, headers = () => ({}), probe = false} = {}) {
  if (!fs.existsSync(path.join(root, 'index.html'))) {
    throw new Error(`no page at ${root}: build it with scripts/web.sh`);
  }
  const requests = [];
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const record = {method: request.method, path: url.pathname};
    requests.push(record);
    const send = (status, body = '', type = 'text/plain; charset=utf-8', more = {}) => {
      record.status = status;
      response.writeHead(status, {'Content-Type': type, 'Cache-Control': 'no-store', ...more});
      response.end(request.method === 'HEAD' ? undefined : body);
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') return send(405);
    if (!url.pathname.startsWith(prefix)) return send(404, 'not found');
    let relative = decodeURIComponent(url.pathname.slice(prefix.length));
    if (relative === '' || relative.endsWith('/')) relative += 'index.html';
    // A promise holds the answer back until it settles.
    const respond = (status) => {
      if (status) return send(status, `answered ${status}`);
      if (probe && relative === probeFile) return send(200, fs.readFileSync(path.join(here, 'probe.js')), types['.js']);
      const file = path.resolve(root, relative);
      if (!file.startsWith(path.resolve(root) + path.sep)) return send(403);
      fs.readFile(file, (error, body) => {
        if (error) return send(404, 'not found');
        if (probe && relative === 'index.html') {
          body = body.toString('utf8').replace(/<head>/i, `$&<script src="${probeFile}"></script>`);
        }
        send(200, body, types[path.extname(file)] ?? 'application/octet-stream', headers(relative));
      });
    };
    const status = answer(relative);
    if (status instanceof Promise) status.then(respond);
    else respond(status);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    origin,
    url: origin + prefix,
    requests,
    close: () => new Promise((resolve) => {
      server.close(resolve);
      // The browser may keep its connections open after its tab has closed.
      server.closeAllConnections();
    }),
  };
}

// Debian's Chromium, headless, kept off the network: no background services,
// and every host name but the loopback address unresolvable.
export const chromiumArgs = [
  '--no-sandbox',
  '--lang=en-US',
  '--no-first-run',
  '--no-default-browser-check',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-domain-reliability',
  '--disable-client-side-phishing-detection',
  '--disable-sync',
  '--no-pings',
  '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
];

// Firefox ESR, headless, kept off the network the same way: every address
// but the loopback one goes to a proxy that is not there.
export const firefoxPrefs = {
  'intl.accept_languages': 'en-US',
  'network.proxy.type': 1,
  'network.proxy.http': '127.0.0.1',
  'network.proxy.http_port': 9,
  'network.proxy.ssl': '127.0.0.1',
  'network.proxy.ssl_port': 9,
  'network.proxy.no_proxies_on': '127.0.0.1',
  'network.proxy.allow_hijacking_localhost': false,
  'layout.css.devPixelsPerPx': '1.0',
};

export async function launch() {
  if (engine === 'webkit') {
    const {launchWebKit} = await import('./webkit.mjs');
    return launchWebKit(patience);
  }
  if (engine === 'firefox') {
    // On a copy of the profile that firefox-profile.mjs made, when there is
    // one; the copy goes when the browser closes.
    const made = process.env.STUBWELL_FIREFOX_PROFILE;
    if (!made || !fs.existsSync(made)) return launchFirefox();
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'stubwell-firefox-'));
    fs.cpSync(made, copy, {recursive: true});
    const browser = await launchFirefox(copy);
    const close = browser.close.bind(browser);
    browser.close = async () => {
      try {
        await close();
      } finally {
        fs.rmSync(copy, {recursive: true, force: true});
      }
    };
    return browser;
  }
  return puppeteer.launch({
    executablePath: process.env.STUBWELL_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: chromiumArgs,
    defaultViewport: null,
    protocolTimeout: 4 * patience,
  });
}

// Firefox on the profile in userDataDir, or on a new one of its own.
export function launchFirefox(userDataDir) {
  return puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.STUBWELL_FIREFOX ?? '/usr/bin/firefox-esr',
    headless: true,
    extraPrefsFirefox: firefoxPrefs,
    defaultViewport: null,
    protocolTimeout: 4 * patience,
    userDataDir,
  });
}

// A tab with the page's viewport: the window's client area unless told.
// In WebKit, with waitForLoad false, its driver waits for no page to load:
// there goto cannot be held up by a file held back at the server.
export async function newTab(browser, viewport = {width: 787, height: 570}, {waitForLoad = true} = {}) {
  const page = await (engine === 'webkit' ? browser.newPage({waitForLoad}) : browser.newPage());
  await page.setViewport({deviceScaleFactor: 1, ...viewport});
  page.setDefaultTimeout(patience);
  if (engine === 'firefox') queriesInOneScript(page);
  return page;
}

// Firefox answers a WebDriver BiDi command in about 5 ms, where Chromium's
// own protocol takes 1 or 2, and puppeteer's $eval sends six: the document's
// handle, a query by its helper in a realm of its own, the element moved back
// to the page's realm, the call, and two handles released. That came to
// 60-80 ms a lookup, seconds a file. There, a CSS selector is looked up and
// the function run on what it finds in one script, as $eval runs it.
const plain = (value) => value === null || ['string', 'number', 'boolean'].includes(typeof value) ||
  (Array.isArray(value) && value.every(plain)) ||
  (typeof value === 'object' && Object.getPrototypeOf(value) === Object.prototype && Object.values(value).every(plain));

function queriesInOneScript(page) {
  const byPuppeteer = {$eval: page.$eval, $$eval: page.$$eval};
  const inOne = (name, find) => (selector, pageFunction, ...args) => {
    if (/::-p-|>>>|^[a-z]+\//.test(selector) || !args.every(plain)) {
      return byPuppeteer[name].call(page, selector, pageFunction, ...args);
    }
    const missing = `${name}: no element matches selector "${selector}"`;
    return page.evaluate(`(async () => {
      const found = ${find(JSON.stringify(selector))};
      if (found === null) throw new Error(${JSON.stringify(missing)});
      return (${pageFunction})(found, ...${JSON.stringify(args)});
    })()`);
  };
  page.$eval = inOne('$eval', (selector) => `document.querySelector(${selector})`);
  page.$$eval = inOne('$$eval', (selector) => `[...document.querySelectorAll(${selector})]`);
}

export async function open(page, url) {
  await page.goto(url, {waitUntil: 'load'});
  await waitForState(page, 'ready');
}

export function state(page) {
  return page.evaluate(() => document.documentElement.dataset.state);
}

export async function waitForState(page, ...wanted) {
  try {
    await page.waitForFunction((w) => w.includes(document.documentElement.dataset.state), {timeout: patience}, wanted);
  } catch (error) {
    throw new Error(`the page stayed "${await state(page)}", not ${wanted.join(' or ')}: ${error.message}`);
  }
}

// The page's own text of a label, as a sighted user reads it.
export function textOf(page, id) {
  return page.$eval(`#${id}`, (e) => e.innerText);
}

export function figure(page, id) {
  return textOf(page, id).then((text) => Number.parseInt(text, 10));
}

// ---- the accessibility tree ------------------------------------------------

export const aria = (role, name) => `::-p-aria([name=${JSON.stringify(name)}][role="${role}"])`;

// The element an ARIA selector names, once there. Firefox answers an ARIA
// query by asking its accessibility service about every element under the
// query's start, forcing two refreshes of the page for each element that
// has no accessible object: half a second or more over the whole page, and
// waitForSelector polls with such queries. There the query starts at the
// element the CSS selector within finds, which (or an element inside it)
// must have that role and name in Firefox's accessibility tree; only when
// none has (yet) is the whole page waited on.
export async function ariaElement(page, role, name, within) {
  return await withinFirst(page, role, name, within) ?? page.waitForSelector(aria(role, name));
}

// The same, or null when the page has no such element now.
export async function ariaFind(page, role, name, within) {
  return await withinFirst(page, role, name, within) ?? page.$(aria(role, name));
}

// puppeteer's ARIA selector comes down to one question to Firefox
// (browsingContext.locateNodes, by role and name) after twenty-odd messages
// of its selector machinery, 150 ms a query; asked directly, it takes two.
async function withinFirst(page, role, name, within) {
  if (engine !== 'firefox' || !within) return null;
  const scope = await page.evaluateHandle((selector) => document.querySelector(selector), within);
  try {
    if (!scope.asElement()) return null;
    for await (const found of scope.queryAXTree(name, role)) return found;
    return null;
  } finally {
    scope.dispose().catch(() => {});
  }
}

export const slider = (page) => ariaElement(page, 'slider', 'Tickets to buy', 'input[type=range]');

// What the DOM says a screen reader gets of an element and of the controls
// inside it, in the accessibility tree's terms; the name is WebKit's own.
async function domNode(page, handle) {
  const node = await page.evaluate((e) => {
    const text = (ids) => ids.split(/\s+/).map((id) => document.getElementById(id)?.textContent ?? '')
      .join(' ').replace(/\s+/g, ' ').trim();
    const read = (e) => {
      const role = e.getAttribute('role') ?? ({button: 'button', dialog: 'dialog', img: 'img', canvas: 'canvas'}[
        e.localName] ?? (e.type === 'range' ? 'slider' : e.localName));
      const node = {role, focused: document.activeElement === e};
      if (e.hasAttribute('aria-labelledby')) node.name = text(e.getAttribute('aria-labelledby'));
      else if (e.hasAttribute('aria-label')) node.name = e.getAttribute('aria-label');
      else if (e.localName === 'img') node.name = e.alt;
      else node.name = e.innerText.replace(/\s+/g, ' ').trim();
      if (e.hasAttribute('aria-describedby')) node.description = text(e.getAttribute('aria-describedby'));
      if (role === 'slider') Object.assign(node, {value: Number(e.value), valuemin: Number(e.min), valuemax: Number(e.max)});
      if (e.disabled) node.disabled = true;
      if (e.localName === 'dialog' && e.matches(':modal')) node.modal = true;
      return node;
    };
    const node = read(e);
    // Those shown: not in a closed dialog, nor hidden.
    node.children = [...e.querySelectorAll('button, input, [role="slider"], [role="button"]')]
      .filter((c) => c.getClientRects().length > 0).map(read);
    return node;
  }, handle);
  if (engine === 'webkit') Object.assign(node, await handle.accessible());
  return node;
}

// The accessibility node of an element, as a screen reader gets it.
export async function axNode(page, handle) {
  if (engine !== 'chromium') return domNode(page, handle);
  return page.accessibility.snapshot({root: handle, interestingOnly: false});
}

// The whole page's accessibility tree; outside Chromium, its controls.
export async function accessibleTree(page) {
  if (engine === 'chromium') return page.accessibility.snapshot({interestingOnly: false});
  return domNode(page, await page.$('body'));
}

export function flatten(node, into = []) {
  if (!node) return into;
  into.push(node);
  for (const child of node.children ?? []) flatten(child, into);
  return into;
}

// The text of a node's subtree as a screen reader reads it, leaving out what
// is inside buttons and the texts in skip (such as a title read as the name).
export function spokenText(node, skip = []) {
  if (!node || node.role === 'button') return '';
  if (node.role === 'StaticText') return skip.includes(node.name) ? '' : node.name ?? '';
  return (node.children ?? []).map((child) => spokenText(child, skip)).join('');
}

export async function focusedNode(page) {
  if (engine !== 'chromium') {
    const focused = await page.$(':focus');
    return focused ? axNode(page, focused) : undefined;
  }
  return flatten(await page.accessibility.snapshot({interestingOnly: false})).find((n) => n.focused);
}

// The Buy button, whatever its caption says now.
export async function buyButton(page) {
  const tree = flatten(engine === 'chromium' ? await page.accessibility.snapshot() : await accessibleTree(page));
  const node = tree.find((n) => n.role === 'button' && /^Buy /.test(n.name ?? ''));
  if (!node) throw new Error('no Buy button in the accessibility tree');
  return ariaElement(page, 'button', node.name, '#B_Buy');
}

export async function trackBarValue(page) {
  return (await axNode(page, await slider(page))).value;
}

// Moves the track bar from the keyboard to count (or as far as the rule lets
// it), as few keys as it takes from Home.
export async function setTrackBar(page, count) {
  const bar = await slider(page);
  await bar.focus();
  await page.keyboard.press('Home');
  for (let i = 0; i < Math.floor((count - 1) / 2); i++) await page.keyboard.press('PageUp');
  if ((count - 1) % 2) await page.keyboard.press('ArrowRight');
  const left = await figure(page, 'L_Remaining');
  const at = await trackBarValue(page);
  if (at !== Math.max(1, Math.min(count, left))) {
    throw new Error(`the track bar went to ${at}, not ${count}, with ${left} tickets left`);
  }
}

// The open notice's text, or null when none is open.
export async function noticeText(page) {
  const dialog = await ariaFind(page, 'dialog', 'Information', 'dialog[open]');
  if (!dialog) return null;
  if (engine !== 'chromium') {
    // Its texts but the title, and none inside its button.
    return page.evaluate((d) => {
      const texts = [];
      const walker = document.createTreeWalker(d, NodeFilter.SHOW_TEXT);
      while (walker.nextNode()) {
        const t = walker.currentNode;
        if (t.data.trim() && !t.parentElement.closest('button') && t.data !== 'Information') texts.push(t.data);
      }
      return texts.join('');
    }, dialog);
  }
  return spokenText(await axNode(page, dialog), ['Information']);
}

// Presses Buy once, from the keyboard or with the mouse, answers each notice
// with noticeKey (Enter or Escape) and waits for the run to end; returns the
// notices' texts.
export async function pressBuy(page, {by = 'keyboard', noticeKey = 'Enter'} = {}) {
  const before = await figure(page, 'L_Remaining');
  const bar = await trackBarValue(page);
  const buy = await buyButton(page);
  if (by === 'mouse') {
    await buy.click();
  } else {
    await buy.focus();
    await page.keyboard.press('Enter');
  }
  // An empty box answers with a notice alone.
  if (before === 0) await waitForState(page, 'notice');
  const left = Math.max(0, before - bar);
  const notices = [];
  for (;;) {
    await page.waitForFunction((left) => {
      const s = document.documentElement.dataset.state;
      return (s === 'notice' && document.querySelector('dialog[open]')) || (s === 'ready' && Number.parseInt(document.getElementById('L_Remaining').innerText, 10) === left);
    }, {timeout: patience}, left);
    if ((await state(page)) !== 'notice') return notices;
    notices.push(await noticeText(page));
    // The next notice may open as this one closes.
    const answered = await page.$eval('dialog[open]', (d) => d.innerText);
    await page.keyboard.press(noticeKey);
    await page.waitForFunction((answered) => document.documentElement.dataset.state !== 'notice' ||
      (document.querySelector('dialog[open]') ?? {innerText: answered}).innerText !== answered,
    {timeout: patience}, answered);
  }
}

// Presses Buy from the keyboard, answers each notice with Enter once
// onNotice has looked at it, and returns the notices' texts once the run has
// ended with left tickets in the box. Reads the DOM alone, so that it serves
// whatever the page's language.
export async function buyByKeyboard(page, left, onNotice) {
  await page.focus('#B_Buy');
  await page.keyboard.press('Enter');
  const notices = [];
  for (;;) {
    await page.waitForFunction((left) => {
      const s = document.documentElement.dataset.state;
      return (s === 'notice' && document.querySelector('dialog[open]')) ||
        (s === 'ready' && Number.parseInt(document.getElementById('L_Remaining').textContent, 10) === left);
    }, {timeout: patience}, left);
    if (await state(page) !== 'notice') return notices;
    const text = await page.$eval('#notice-text', (e) => e.textContent);
    notices.push(text);
    await onNotice?.(text);
    await page.keyboard.press('Enter');
    await page.waitForFunction((text) => document.documentElement.dataset.state !== 'notice' ||
      document.getElementById('notice-text').textContent !== text, {timeout: patience}, text);
  }
}

// Plays a state of states.json: the seed right after load, then the runs.
export async function play(page, state, how = {}) {
  await page.evaluate(([high, low]) => globalThis.stubwellSeed(high, low), state.seed);
  const notices = [];
  for (const [position, presses] of state.runs) {
    await setTrackBar(page, position);
    for (let i = 0; i < presses; i++) notices.push(...await pressBuy(page, how));
  }
  return notices;
}

// A canvas's own picture, one pixel per layout pixel.
export async function canvasPicture(page, id) {
  const {width, height, base64} = await page.$eval(`#${id}`, (canvas) => {
    const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    let binary = '';
    for (let i = 0; i < image.data.length; i += 0x8000) {
      binary += String.fromCharCode(...image.data.subarray(i, i + 0x8000));
    }
    return {width: image.width, height: image.height, base64: btoa(binary)};
  });
  return {width, height, data: Buffer.from(base64, 'base64')};
}

// Where an element lies relative to the window's client area, in layout
// pixels at the page's scale.
export function placeOf(page, id) {
  return page.$eval(`#${id}`, (e) => {
    const r = e.getBoundingClientRect();
    const c = document.getElementById('Stubwell').getBoundingClientRect();
    return {left: r.left - c.left, top: r.top - c.top, width: r.width, height: r.height};
  });
}

// The page at a viewport of another size, once the window is fitted to it
// and drawn.
export async function showAt(page, viewport) {
  await page.setViewport({deviceScaleFactor: 1, ...viewport});
  await page.waitForFunction(({width, height}) => innerWidth === width && innerHeight === height, {}, viewport);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// Where elements lie on the viewport, in CSS pixels, by selector. WebKit
// gives the rectangles of a zoomed element, and of what lies inside it, in
// that element's own pixels: there they are scaled by the window's zoom.
export function onScreen(page, selectors) {
  return page.evaluate((selectors, ownPixels) => {
    const root = document.getElementById('Stubwell');
    return Object.fromEntries(selectors.map((selector) => {
      const e = document.querySelector(selector);
      const r = e.getBoundingClientRect();
      const zoom = ownPixels && root.contains(e) ? Number(getComputedStyle(root).zoom) : 1;
      return [selector, {x: r.left * zoom, y: r.top * zoom, width: r.width * zoom, height: r.height * zoom}];
    }));
  }, selectors, engine === 'webkit');
}

// On a viewport at least the window's size, the window fills it with its
// proportions kept, centred both ways to a device pixel and starting on a
// whole one, and the page does not scroll.
export async function assertCentred(page, viewport) {
  const {'#Stubwell': at} = await onScreen(page, ['#Stubwell']);
  const m = await page.evaluate(() => {
    const html = document.documentElement;
    return {ratio: devicePixelRatio, room: {width: html.clientWidth, height: html.clientHeight},
      scroll: {width: html.scrollWidth, height: html.scrollHeight, x: scrollX, y: scrollY}};
  });
  const on = `at ${viewport.width} x ${viewport.height}, the window at ${at.x}, ${at.y}, ${at.width} x ${at.height}`;
  assert.deepEqual(m.room, {width: viewport.width, height: viewport.height}, `${on}: scroll bars take room`);
  const scale = Math.max(1, Math.min(viewport.width / 787, viewport.height / 570));
  assert.ok(Math.abs(at.width - 787 * scale) < 0.05 && Math.abs(at.height - 570 * scale) < 0.05, `${on}: not 787 x 570 at ${scale}`);
  for (const [start, size, room] of [[at.x, at.width, viewport.width], [at.y, at.height, viewport.height]]) {
    assert.ok(Math.abs(start * m.ratio - Math.round(start * m.ratio)) < 1e-3, `${on}: not on a whole device pixel`);
    assert.ok(Math.abs(start - (room - size) / 2) < 1 / m.ratio, `${on}: not centred`);
  }
  assert.ok(m.scroll.width <= viewport.width && m.scroll.height <= viewport.height && m.scroll.x === 0 && m.scroll.y === 0,
    `${on}: the page scrolls, ${JSON.stringify(m.scroll)}`);
}

// The page served and a browser, started before a file's tests and stopped
// after them; the object returned holds both (and the tab) once they run.
export function servedForFile({tab = false} = {}) {
  const running = {};
  before(async () => {
    running.server = await serve();
    running.browser = await launch();
    // One tab on the page for all the file's tests, when they share one.
    if (tab) {
      running.page = await newTab(running.browser);
      await open(running.page, running.server.url);
    }
  });
  after(async () => {
    await running.browser?.close();
    await running.server?.close();
  });
  return running;
}

// Runs body on a new tab showing the page, and closes the tab however it ends.
export async function inNewTab({server, browser}, body, viewport) {
  const page = await newTab(browser, viewport);
  try {
    await open(page, server.url);
    return await body(page);
  } finally {
    await page.close();
  }
}

// Writes pictures that differ into a folder to look at.
export function keepForInspection(name, bytes) {
  const folder = process.env.STUBWELL_WEB_FAILURES ?? path.join(windowRoot || here, 'failures');
  fs.mkdirSync(folder, {recursive: true});
  fs.writeFileSync(path.join(folder, name), bytes);
  return path.join(folder, name);
}
