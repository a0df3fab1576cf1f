// The window shows before its WebAssembly has come, held back here at the
// server: in its place, with its texts where the ready page has them, busy,
// and taking input that then happens once the WebAssembly comes; a failure
// to load it then leaves the message alone.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {figure, keepForInspection, launch, newTab, patience, serve, state, waitForState} from './harness.mjs';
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
// shows, and release.
async function heldBack(body) {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const server = await serve({answer: (file) => (/\.wasm(\.gz)?$/.test(file) ? held : undefined)});
  const page = await newTab(browser, undefined, {eager: true});
  try {
    await page.goto(server.url, {waitUntil: 'domcontentloaded'});
    await page.waitForFunction(() => document.getElementById('Stubwell').classList.contains('drawn'), {timeout: patience});
    return await body(page, release);
  } finally {
    release(404);
    await page.close();
    await server.close();
  }
}

const shot = async (page) => decodePng(Buffer.from(await page.screenshot()));

// The rectangles, in the screenshot's pixels, that the comparison leaves out.
const rectsOf = (page, selector) => page.$$eval(selector, (elements) => elements.filter((e) => e.checkVisibility())
  .map((e) => e.getBoundingClientRect()).map((r) => [r.left, r.top, r.right, r.bottom]));

function differingPixels(a, b, left) {
  const out = (x, y) => left.some(([l, t, r, bottom]) => x >= Math.floor(l) && x < Math.ceil(r) && y >= Math.floor(t) && y < Math.ceil(bottom));
  let count = 0;
  for (let y = 0; y < a.height; y++) {
    for (let x = 0; x < a.width; x++) {
      const at = (y * a.width + x) * 4;
      if (a.data.readUInt32BE(at) !== b.data.readUInt32BE(at) && !out(x, y)) count++;
    }
  }
  return count;
}

const busy = (page) => page.evaluate(() => ({
  state: document.documentElement.dataset.state,
  busy: document.getElementById('Stubwell').getAttribute('aria-busy'),
  progress: getComputedStyle(document.getElementById('B_Buy')).cursor === 'progress',
  focus: document.activeElement.id,
}));

test('the first frame is the ready window but for its canvases, nothing moved', () => heldBack(async (page, release) => {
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
  if (differing > 0) {
    keepForInspection('first-frame.png', encodePng(first));
    keepForInspection('ready-page.png', encodePng(ready));
  }
  assert.equal(differing, 0, 'pixels outside the canvases changed between the first frame and the ready page');
}));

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

test('a WebAssembly that fails to load once the window shows leaves the message alone', () => heldBack(async (page, release) => {
  release(404);
  await waitForState(page, 'failed');
  assert.deepEqual(await page.evaluate(() => [document.getElementById('Stubwell').checkVisibility(), document.getElementById('message').checkVisibility()]),
    [false, true]);
}));
