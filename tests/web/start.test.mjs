// The window shows before the page's script and its WebAssembly have come,
// held back here at the server: in its place, with its texts where the ready
// page has them, busy, and taking input that then happens once they come; a
// long wait says so, and a failure to load then leaves the message alone.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {firstFrameAsReady} from './firstframe.mjs';
import {engine, figure, launch, newTab, patience, serve, state, waitForState} from './harness.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// What is held back: the WebAssembly alone, which comes after the page's
// script, or the script too, which the window's own script shows the window
// without. WebKit asks for no picture while the script and its two requests
// for the WebAssembly (its fetch does not take the preload) go unanswered,
// and for one at a time while the script alone does: there the script alone
// is held back.
const holds = [
  {what: 'the WebAssembly', files: /\.wasm(\.gz)?$/},
  engine === 'webkit' ? {what: 'the script', files: /^page\.js$/} :
    {what: 'the script and the WebAssembly', files: /^page\.js$|\.wasm(\.gz)?$/},
];

// The page with the files held back until release(status) answers them:
// with the files, or with that status. body gets the tab once the window
// shows, and release; search goes after the page's address.
async function heldBack(body, {files = holds[0].files, viewport = undefined, search = ''} = {}) {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const server = await serve({answer: (file) => (files.test(file) ? held : undefined)});
  // The page's script held back holds back its DOMContentLoaded too.
  const waitForLoad = !files.test('page.js');
  const page = await newTab(browser, viewport, {waitForLoad});
  const going = page.goto(server.url + search, {waitUntil: 'domcontentloaded'});
  // Waited for only once the files come.
  if (!waitForLoad) going.catch(() => {});
  try {
    if (waitForLoad) await going;
    await page.waitForFunction(() => document.getElementById('Stubwell')?.classList.contains('drawn'), {timeout: patience});
    return await body(page, release);
  } finally {
    release(404);
    await going.catch(() => {});
    await page.close();
    await server.close();
  }
}

// In the page's language from the first frame: French has texts of other
// widths, captions aligned to the English ones' ends, and pictures of its own.
for (const {what, files} of holds) {
  for (const [language, search] of [['en', ''], ['fr', '?lang=fr']]) {
    test(`in ${language}, with ${what} held back, the first frame is the ready window but for its canvases, nothing moved`,
      () => heldBack(async (page, release) => {
        assert.equal(await page.evaluate(() => document.documentElement.lang), language);
        await firstFrameAsReady(page, release);
      }, {files, search}));
  }
}

// The panels as they will stand, never the window's own layout first. At a
// device pixel ratio of 1: an emulated ratio such as a phone's lays out in
// 64ths of a pixel, whose edges then shift as the canvases are drawn.
test('on a phone held upright, the first frame is the ready page\'s panels', {skip: engine !== 'chromium' && 'phones are emulated in Chromium alone'},
  () => heldBack(async (page, release) => {
    assert.equal(await page.evaluate(() => document.documentElement.classList.contains('upright')), true);
    await firstFrameAsReady(page, release);
  }, {files: holds[1].files, viewport: {width: 412, height: 915, deviceScaleFactor: 2, isMobile: true, hasTouch: true}}));

// Two steps by the arrow key, a page step (2) by a click in the channel
// beside the thumb, then Buy.
for (const {what, files} of holds) {
  test(`keys, a click and a purchase made before ${what} has come happen then, in order, once`, () => heldBack(async (page, release) => {
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    const channel = await page.$eval('#TrackBar1', (e) => {
      const r = e.getBoundingClientRect();
      return {x: r.left + r.width * 0.75, y: r.top + r.height / 2};
    });
    await page.mouse.click(channel.x, channel.y);
    await (await page.$('#B_Buy')).click();
    // Nothing moved by the browser's own rule meanwhile.
    assert.deepEqual([await state(page), await figure(page, 'L_Remaining'), await page.$eval('#TrackBar1', (e) => e.valueAsNumber)],
      ['starting', 400, 1]);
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
      ['ready', 395, 5]);
  }, {files}));
}

for (const {what, files} of holds) {
  test(`a long wait brings the loading line back; ${what} then failing to load leaves the message alone`, () => heldBack(async (page, release) => {
    await page.waitForFunction(() => document.getElementById('message').checkVisibility() &&
      /Loading/.test(document.getElementById('message').textContent), {timeout: patience});
    assert.equal(await page.evaluate(() => document.getElementById('Stubwell').checkVisibility()), true);
    release(404);
    await waitForState(page, 'failed');
    assert.deepEqual(await page.evaluate(() => [document.getElementById('Stubwell').checkVisibility(), document.getElementById('message').checkVisibility(),
      /could not be loaded/.test(document.getElementById('message').textContent)]), [false, true, true]);
  }, {files}));
}
