// On a screen larger than the window, as a projector's, the window is
// enlarged to fill it with its proportions kept and centred both ways, on a
// whole device pixel. At an enlargement that is not a whole number the board
// and graphs are drawn on device pixels by the shared scaling: each canvas
// holds one pixel per device pixel and starts on a whole one, so that the
// screen shows exactly what was drawn and the browser stretches nothing.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {
  assertCentred, engine, canvasPicture, inNewTab, onScreen, pressBuy, servedForFile, setTrackBar, showAt, waitForState,
} from './harness.mjs';
import {decodePng, pictureDifference} from './png.mjs';

const running = servedForFile();
// Each canvas with its width in the window's own pixels.
const canvases = {board: 320, WinnersGraph: 450, ProfitGraph: 450};

async function placement(page, id) {
  const {[`#${id}`]: at} = await onScreen(page, [`#${id}`]);
  const more = await page.$eval(`#${id}`, (canvas) => ({ratio: devicePixelRatio, stored: {width: canvas.width, height: canvas.height}}));
  return {...at, ...more};
}

// Chromium and WebKit lay out in 64ths of a pixel, and may place a zoomed
// canvas a 64th short of the device pixel they then paint it on: what the
// screen shows of it is compared below.
const layoutUnit = 1 / 64;

// As wide as the screen, a 4 : 3 projector's or a tablet's held sideways,
// and as high, a wide screen's.
const screens = [{width: 1920, height: 1080}, {width: 1600, height: 1200}, {width: 1024, height: 768}];

test('on larger screens the window is centred both ways, and every canvas is stored and shown at its device size, on whole device pixels; on a shorter one it starts at the top', () =>
  inNewTab(running, async (page) => {
    await setTrackBar(page, 40);
    await pressBuy(page);
    for (const viewport of screens) {
      const on = `at ${viewport.width} x ${viewport.height}`;
      await showAt(page, viewport);
      await assertCentred(page, viewport);
      for (const [id, logical] of Object.entries(canvases)) {
        const at = await placement(page, id);
        const device = (v) => v * at.ratio;
        const scale = device(at.width) / logical;
        assert.ok(scale > 1 && !Number.isInteger(scale), `${on}, ${id} is enlarged by ${scale}`);
        for (const v of [at.x, at.y]) assert.ok(Math.abs(device(v) - Math.round(device(v))) <= layoutUnit + 1e-3, `${on}, ${id} starts at ${v}`);
        assert.deepEqual(at.stored, {width: Math.round(device(at.width)), height: Math.round(device(at.height))}, `${on}, ${id}`);
        const {ratio, stored, ...clip} = at;
        const shown = decodePng(Buffer.from(await page.screenshot({clip, captureBeyondViewport: false})));
        const difference = pictureDifference(shown, await canvasPicture(page, id));
        assert.equal(difference, '', `${on}, ${id} on the screen against its own pixels`);
      }
    }
    // The player's side lies exactly over the window, at its scale.
    await showAt(page, screens[0]);
    await page.keyboard.press('p');
    await waitForState(page, 'players');
    await page.waitForFunction(() => document.getElementById('AheadExact')?.textContent);
    const over = await page.evaluate((ownPixels) => {
      const place = (e) => {
        const r = e.getBoundingClientRect();
        const zoom = ownPixels ? Number(getComputedStyle(e).zoom) : 1;
        return [r.left * zoom, r.top * zoom, r.width * zoom, r.height * zoom];
      };
      return {view: place(document.getElementById('players-view')), window: place(document.getElementById('Stubwell'))};
    }, engine === 'webkit');
    assert.ok(over.view.every((v, i) => Math.abs(v - over.window[i]) <= 1),
      `the player's side at ${over.view}, the window at ${over.window}`);
    await page.keyboard.press('Escape');
    await waitForState(page, 'ready');
    // A notice stands over the middle of the window, as the window's own do.
    await (await page.$('#B_Close')).focus();
    await page.keyboard.press('Enter');
    await waitForState(page, 'notice');
    const {'#Stubwell': client, '#notice': notice} = await onScreen(page, ['#Stubwell', '#notice']);
    const middle = (r) => [r.x + r.width / 2, r.y + r.height / 2];
    const [across, down] = middle(notice).map((v, i) => v - middle(client)[i]);
    assert.ok(Math.abs(across) <= 1 && Math.abs(down) <= 1, `the notice's middle is ${across}, ${down} from the window's`);
    await page.keyboard.press('Enter');
    await waitForState(page, 'ended');

    // Shorter than the window, the page scrolls to it from its top.
    const short = {width: 1024, height: 500};
    await showAt(page, short);
    const {'#Stubwell': at} = await onScreen(page, ['#Stubwell']);
    const html = await page.evaluate(() => ({width: document.documentElement.clientWidth, scrolls: document.documentElement.scrollHeight}));
    assert.deepEqual([at.y, at.width, at.height], [0, 787, 570], `at ${JSON.stringify(at)}, not at the top at its own size`);
    assert.ok(Math.abs(at.x - (html.width - 787) / 2) < 1, `the window at ${at.x} across ${html.width}`);
    assert.ok(html.scrolls >= 570, `the page scrolls over ${html.scrolls}, not the whole window`);
  }, screens[0]));
