// A phone held upright: the layout viewport is the device's width and the
// window's items stack in four panels, at one scale, the largest at which the
// widest panel fits the width. Turned to landscape, the window's own layout
// comes back.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import {test} from 'node:test';
import puppeteer from 'puppeteer-core';
import {aria, canvasPicture, chromiumArgs, flatten, inNewTab, open, patience, pressBuy, servedForFile, setTrackBar,
  waitForState} from './harness.mjs';
import {decodePng, pictureDifference} from './png.mjs';

const running = servedForFile();
const touch = {isMobile: true, hasTouch: true};
const phones = [
  {width: 360, height: 740, deviceScaleFactor: 3},
  {width: 390, height: 844, deviceScaleFactor: 3},
  {width: 412, height: 915, deviceScaleFactor: 2.625},
  {width: 430, height: 932, deviceScaleFactor: 3},
].map((phone) => ({...phone, ...touch}));

// The panels from top to bottom; the second holds every item the others do
// not: the track bar, its caption, the buttons, the outcome line and the
// statistics.
const others = [['board', 'Image1'], ['Label13', 'WinnersGraph', 'Label14', 'ProfitGraph'], ['Image2', 'B_Close']];

// Every item of the client area that shows, by id, with its place on the
// page, and what the page's layout has settled on.
function measure(page) {
  return page.evaluate(() => {
    const html = document.documentElement;
    const root = document.getElementById('Stubwell');
    const rect = (e) => {
      const r = e.getBoundingClientRect();
      return {left: r.left + scrollX, top: r.top + scrollY, right: r.right + scrollX, bottom: r.bottom + scrollY};
    };
    const items = {};
    for (const e of root.querySelectorAll(':scope > [id]:not([hidden])')) items[e.id] = rect(e);
    return {
      items, root: rect(root), ratio: devicePixelRatio,
      viewport: document.getElementById('viewport').content,
      layout: {width: html.clientWidth, height: html.clientHeight},
      scroll: {width: html.scrollWidth, height: html.scrollHeight},
    };
  });
}

function panelsOf(items) {
  const named = others.flat();
  const second = Object.keys(items).filter((id) => !named.includes(id));
  return [others[0], second, ...others.slice(1)];
}

// The page at a viewport once the layout has settled after a change of it.
async function settled(page, viewport) {
  await page.setViewport(viewport);
  // The viewport's width changes on the next frame, then the layout.
  await page.waitForFunction((width) => document.documentElement.clientWidth === width ||
    !document.documentElement.classList.contains('upright'), {}, viewport.width);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  return measure(page);
}

let windowPlaces;
async function windowLayout() {
  windowPlaces ??= (await inNewTab(running, measure)).items;
  return windowPlaces;
}

// The panels stacked as the window's items, each at the scale of Image1.
async function assertStacked(m, viewport) {
  const home = await windowLayout();
  const device = 1 / m.ratio;
  assert.equal(m.viewport, 'width=device-width');
  assert.equal(m.layout.width, viewport.width, 'the layout viewport is the device width');
  assert.ok(m.scroll.width <= m.layout.width, `scrolls sideways: ${m.scroll.width} in ${m.layout.width}`);
  assert.deepEqual([m.root.left, m.root.top], [0, 0], 'the column does not start at the top-left corner');
  const scale = (m.items.Image1.right - m.items.Image1.left) / (home.Image1.right - home.Image1.left);
  assert.ok(scale * m.ratio >= 1, `scale ${scale} at ratio ${m.ratio}`);

  const panels = panelsOf(m.items);
  const extent = (ids, of) => ({
    left: Math.min(...ids.map((id) => of[id].left)), top: Math.min(...ids.map((id) => of[id].top)),
    right: Math.max(...ids.map((id) => of[id].right)), bottom: Math.max(...ids.map((id) => of[id].bottom)),
  });
  let above = -Infinity;
  let widest = 0;
  for (const ids of panels) {
    const at = extent(ids, m.items);
    const was = extent(ids, home);
    widest = Math.max(widest, at.right - at.left);
    assert.ok(at.top >= above, `panel ${ids[0]} starts at ${at.top}, above the end of the one before it at ${above}`);
    above = at.bottom;
    // Each item where it lies in the window relative to its panel, to a
    // device pixel that rounding to whole device pixels may take. Texts are
    // only as wide as the face makes them at each size.
    for (const id of ids) {
      for (const side of ['left', 'top']) {
        const want = (home[id][side] - was[side]) * scale;
        const got = m.items[id][side] - at[side];
        assert.ok(Math.abs(got - want) <= device + 0.01, `${id} ${side} at ${got} in its panel, not ${want}`);
      }
    }
    // Within the column, which clips nothing, and the page, which scrolls.
    assert.ok(at.left >= m.root.left - 0.01 && at.right <= m.root.right + 0.01 &&
      at.top >= m.root.top - 0.01 && at.bottom <= m.root.bottom + 0.01, `panel ${ids[0]} is clipped`);
  }
  assert.ok(m.root.bottom <= m.scroll.height + 1, `the column ends at ${m.root.bottom}, the page at ${m.scroll.height}`);
  // The largest scale at which the widest panel fits.
  assert.ok(widest <= viewport.width + 0.01 && widest > viewport.width - 2 * device,
    `the widest panel is ${widest} wide on a screen ${viewport.width} wide`);
}

for (const phone of phones) {
  test(`upright at ${phone.width} x ${phone.height}, ratio ${phone.deviceScaleFactor}, the panels stack across the width`,
    () => inNewTab(running, async (page) => assertStacked(await settled(page, phone), phone), phone));
}

test('turned to landscape the window comes back, and upright again the panels', () =>
  inNewTab(running, async (page) => {
    const home = await windowLayout();
    const landscape = await settled(page, {width: 844, height: 390, isLandscape: true, deviceScaleFactor: 3, ...touch});
    // As wide as the window at the screen's proportions.
    assert.equal(landscape.viewport, `width=${Math.ceil(570 * 844 / 390)}`);
    for (const [id, was] of Object.entries(home)) {
      for (const side of ['left', 'top']) {
        const offset = landscape.items[id][side] - landscape.root[side];
        assert.ok(Math.abs(offset - was[side]) <= 0.5, `${id} ${side} at ${offset}, in the window at ${was[side]}`);
      }
    }
    const upright = phones[1];
    await assertStacked(await settled(page, upright), upright);
  }, phones[1]));

const small = {width: 360, height: 740, deviceScaleFactor: 1, ...touch};
test('narrower than one device pixel per window pixel, the panels stay at that size and the page scrolls sideways', () =>
  inNewTab(running, async (page) => {
    const m = await settled(page, small);
    assert.equal(m.viewport, 'width=device-width');
    assert.equal(m.items.Image1.right - m.items.Image1.left, 189, 'the poster at the window\'s own size');
    assert.ok(m.items.TrackBar1.top > m.items.board.bottom, 'the track bar\'s panel is not under the board\'s');
    assert.ok(m.scroll.width > m.layout.width, `${m.scroll.width} wide in ${m.layout.width}`);
  }, small));

// The accessibility tree as roles and names, in order.
async function names(page) {
  return flatten(await page.accessibility.snapshot()).map((n) => `${n.role} ${n.name ?? ''}`);
}

test('upright, the names and the tab order stay, and pinch-zoom works', () =>
  inNewTab(running, async (page) => {
    const windowNames = await inNewTab(running, names);
    await settled(page, phones[1]);
    assert.deepEqual(await names(page), windowNames);

    const tabbed = [];
    for (let i = 0; i < 4; i++) {
      tabbed.push(await page.evaluate(() => document.activeElement.id));
      await page.keyboard.press('Tab');
    }
    assert.deepEqual(tabbed, ['TrackBar1', 'B_Buy', 'B_Reset', 'B_Close']);

    const session = await page.createCDPSession();
    await session.send('Input.synthesizePinchGesture', {x: 120, y: 120, scaleFactor: 2, gestureSourceType: 'default'});
    await page.waitForFunction(() => visualViewport.scale > 1.5);
    // Enlarged by the fingers, not laid out again.
    assert.equal(await page.evaluate(() => document.documentElement.className), 'upright');
  }, phones[1]));

// Emulated, a device pixel ratio of 3 leaves layout in 64ths of a CSS pixel,
// where a third of one cannot fall; a screen of that ratio lays out in device
// pixels, as the browser does when started for one.
test('upright on a screen of ratio 3, every canvas is stored and shown at its device size, on whole device pixels', async () => {
  const ratio = 3;
  const browser = await puppeteer.launch({
    executablePath: process.env.STUBWELL_CHROMIUM ?? '/usr/bin/chromium', headless: true,
    args: [...chromiumArgs, `--force-device-scale-factor=${ratio}`], defaultViewport: null,
  });
  try {
    const page = await browser.newPage();
    page.setDefaultTimeout(patience);
    const phone = {width: 390, height: 844};
    await (await page.createCDPSession()).send('Emulation.setDeviceMetricsOverride', {...phone, deviceScaleFactor: 0, mobile: true});
    await open(page, running.server.url);
    await setTrackBar(page, 40);
    await pressBuy(page);
    const shot = decodePng(Buffer.from(await page.screenshot({captureBeyondViewport: false})));
    assert.equal(shot.width, phone.width * ratio);
    for (const id of ['board', 'WinnersGraph', 'ProfitGraph']) {
      const at = await page.$eval(`#${id}`, (c) => {
        const r = c.getBoundingClientRect();
        return {x: r.left, y: r.top, width: r.width, height: r.height, stored: {width: c.width, height: c.height}};
      });
      const device = (v) => v * ratio;
      for (const v of [at.x, at.y, at.width, at.height]) {
        assert.ok(Math.abs(device(v) - Math.round(device(v))) < 1e-3, `${id}: ${v} is not on a device pixel`);
      }
      assert.deepEqual(at.stored, {width: Math.round(device(at.width)), height: Math.round(device(at.height))}, id);
      const [x, y, width, height] = [at.x, at.y, at.width, at.height].map((v) => Math.round(device(v)));
      assert.ok(y + height <= shot.height, `${id} is below the screen`);
      const shown = {width, height, data: Buffer.alloc(width * height * 4)};
      for (let row = 0; row < height; row++) {
        shot.data.copy(shown.data, row * width * 4, ((y + row) * shot.width + x) * 4, ((y + row) * shot.width + x + width) * 4);
      }
      assert.equal(pictureDifference(shown, await canvasPicture(page, id)), '', `${id} on the screen against its own pixels`);
    }
  } finally {
    await browser.close();
  }
});

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
async function violations(page) {
  await page.evaluate(axeSource);
  const result = await page.evaluate(() => globalThis.axe.run(document, {
    runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa']},
  }));
  return result.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
}

test('upright at 360 wide, the notice and the ended message are readable within the screen, and axe finds nothing', () =>
  inNewTab(running, async (page) => {
    const phone = phones[0];
    await settled(page, phone);
    assert.deepEqual(await violations(page), [], 'a new box');

    await (await page.waitForSelector(aria('button', 'Bye!'))).focus();
    await page.keyboard.press('Enter');
    await waitForState(page, 'notice');
    const notice = await page.evaluate(() => {
      const r = document.getElementById('notice').getBoundingClientRect();
      return {size: parseFloat(getComputedStyle(document.getElementById('notice-text')).fontSize), left: r.left, right: r.right};
    });
    assert.ok(notice.size >= 13, `the notice's text is ${notice.size} px`);
    assert.ok(notice.left >= 0 && notice.right <= phone.width, `the notice spans ${notice.left} to ${notice.right}`);
    assert.deepEqual(await violations(page), [], 'with a notice open');

    await page.keyboard.press('Enter');
    await waitForState(page, 'ended');
    const ended = await page.$eval('#ended', (e) => {
      const r = e.getBoundingClientRect();
      return {left: r.left, right: r.right};
    });
    assert.ok(ended.left >= 0 && ended.right <= phone.width, `the ended message spans ${ended.left} to ${ended.right}`);
    assert.deepEqual(await violations(page), [], 'after the farewell');
  }, phones[0]));
