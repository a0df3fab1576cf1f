// The window shows before its WebAssembly has come, held back here at the
// server: in its place, with its texts where the ready page has them, busy,
// and taking input that then happens once the WebAssembly comes; a long wait
// says so, and a failure to load it then leaves the message alone.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {engine, figure, keepForInspection, launch, newTab, patience, serve, state, waitForState} from './harness.mjs';
import {decodePng, encodePng} from './png.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// The page with its WebAssembly held back until release(status) answers
// it: with the file, or with that status. body gets the tab once the window
// shows, and release; search goes after the page's address.
async function heldBack(body, viewport = undefined, search = '') {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const server = await serve({answer: (file) => (/\.wasm(\.gz)?$/.test(file) ? held : undefined)});
  const page = await newTab(browser, viewport);
  try {
    await page.goto(server.url + search, {waitUntil: 'domcontentloaded'});
    await page.waitForFunction(() => document.getElementById('Stubwell').classList.contains('drawn'), {timeout: patience});
    return await body(page, release);
  } finally {
    release(404);
    await page.close();
    await server.close();
  }
}

const shot = async (page) => decodePng(Buffer.from(await page.screenshot()));

// The rectangles, in the screenshot's pixels, that the comparison leaves
// out. An engine may give a zoomed element's rectangle in its own pixels,
// before the window's zoom.
const rectsOf = (page, selector) => page.$$eval(selector, (elements) => elements.filter((e) => e.checkVisibility())
  .map((e) => {
    const r = e.getBoundingClientRect();
    const root = document.getElementById('Stubwell');
    const zoom = root.contains(e) && Math.abs(r.width - e.offsetWidth) < 0.5 ? Number(getComputedStyle(root).zoom) : 1;
    const [left, top, right, bottom] = [r.left, r.top, r.right, r.bottom].map((v) => v * zoom * devicePixelRatio);
    // Zoomed, a canvas may start or end inside a device pixel.
    return [left - 1, top - 1, right + 1, bottom + 1];
  }));

// The pixels that differ, and the rectangle around them.
function differingPixels(a, b, left) {
  const out = (x, y) => left.some(([l, t, r, bottom]) => x >= Math.floor(l) && x < Math.ceil(r) && y >= Math.floor(t) && y < Math.ceil(bottom));
  const found = {count: 0, left: Infinity, top: Infinity, right: -1, bottom: -1};
  for (let y = 0; y < a.height; y++) {
    for (let x = 0; x < a.width; x++) {
      const at = (y * a.width + x) * 4;
      if (a.data.readUInt32BE(at) !== b.data.readUInt32BE(at) && !out(x, y)) {
        found.count++;
        Object.assign(found, {left: Math.min(found.left, x), top: Math.min(found.top, y), right: Math.max(found.right, x), bottom: Math.max(found.bottom, y)});
      }
    }
  }
  return found;
}

const busy = (page) => page.evaluate(() => ({
  state: document.documentElement.dataset.state,
  busy: document.getElementById('Stubwell').getAttribute('aria-busy'),
  progress: getComputedStyle(document.getElementById('B_Buy')).cursor === 'progress',
  focus: document.activeElement.id,
}));

async function firstFrameAsReady(page, release) {
  const first = await shot(page);
  // The canvases are drawn once the WebAssembly has come, the loading line
  // shows over a long wait.
  const left = await rectsOf(page, 'canvas, #message');
  assert.deepEqual(await busy(page), {state: 'starting', busy: 'true', progress: true, focus: 'TrackBar1'});
  release();
  await waitForState(page, 'ready');
  const ready = await shot(page);
  assert.deepEqual(await busy(page), {state: 'ready', busy: null, progress: false, focus: 'TrackBar1'});
  assert.deepEqual([ready.width, ready.height], [first.width, first.height]);
  const differing = differingPixels(first, ready, left);
  if (differing.count > 0) {
    keepForInspection('first-frame.png', encodePng(first));
    keepForInspection('ready-page.png', encodePng(ready));
  }
  assert.equal(differing.count, 0, `pixels outside the canvases changed between the first frame and the ready page: ${JSON.stringify(differing)}`);
}

// In the page's language from the first frame: French has texts of other
// widths, captions aligned to the English ones' ends, and pictures of its own.
for (const [language, search] of [['en', ''], ['fr', '?lang=fr']]) {
  test(`in ${language}, the first frame is the ready window but for its canvases, nothing moved`, () => heldBack(async (page, release) => {
    assert.equal(await page.evaluate(() => document.documentElement.lang), language);
    await firstFrameAsReady(page, release);
  }, undefined, search));
}

// The panels as they will stand, never the window's own layout first. At a
// device pixel ratio of 1: an emulated ratio such as a phone's lays out in
// 64ths of a pixel, whose edges then shift as the canvases are drawn.
test('on a phone held upright, the first frame is the ready page\'s panels', {skip: engine !== 'chromium' && 'phones are emulated in Chromium alone'},
  () => heldBack(async (page, release) => {
    assert.equal(await page.evaluate(() => document.documentElement.classList.contains('upright')), true);
    await firstFrameAsReady(page, release);
  }, {width: 412, height: 915, deviceScaleFactor: 2, isMobile: true, hasTouch: true}));

test('keys and a purchase pressed before the WebAssembly comes happen then, in order, once', () => heldBack(async (page, release) => {
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowRight');
  await (await page.$('#B_Buy')).click();
  assert.equal(await state(page), 'starting');
  assert.equal(await figure(page, 'L_Remaining'), 400);
  // Each winning ticket's notice is answered; two in a row may say the same.
  await page.evaluate(() => {
    globalThis.noticesClosed = 0;
    document.getElementById('notice').addEventListener('close', () => globalThis.noticesClosed++);
  });
  release();
  for (let closed = 0; ; closed++) {
    await page.waitForFunction(() => document.querySelector('dialog[open]') ||
      (document.documentElement.dataset.state === 'ready' && document.getElementById('L_Remaining').innerText !== '400'), {timeout: patience});
    if (await state(page) !== 'notice') break;
    await page.keyboard.press('Enter');
    await page.waitForFunction((closed) => globalThis.noticesClosed > closed, {timeout: patience}, closed);
  }
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 300)));
  assert.deepEqual([await state(page), await figure(page, 'L_Remaining'), await page.$eval('#TrackBar1', (e) => e.valueAsNumber)],
    ['ready', 397, 3]);
}));

test('a long wait brings the loading line back; a WebAssembly that then fails to load leaves the message alone', () => heldBack(async (page, release) => {
  await page.waitForFunction(() => document.getElementById('message').checkVisibility() &&
    /Loading/.test(document.getElementById('message').textContent), {timeout: patience});
  assert.equal(await page.evaluate(() => document.getElementById('Stubwell').checkVisibility()), true);
  release(404);
  await waitForState(page, 'failed');
  assert.deepEqual(await page.evaluate(() => [document.getElementById('Stubwell').checkVisibility(), document.getElementById('message').checkVisibility()]),
    [false, true]);
}));
