// The player's side over the window: opened by P, by the poster and by an
// address ending in #players, closed by Escape with the focus back where it
// was; its exact figures at a few counts, as they show and as they are read;
// a seeded sale of a thousand boxes; and the one file from disk, which
// opens it from its address in French. In Chromium also: German, the view
// enlarged with the window, and a phone held upright with a finger on its
// track bar.
import assert from 'node:assert/strict';
import {pathToFileURL} from 'node:url';
import path from 'node:path';
import {test} from 'node:test';
import {
  accessibleTree, engine, figure, flatten, newTab, open, pageRoot, patience, servedForFile, setTrackBar, state, waitForState,
} from './harness.mjs';

const chromiumOnly = {skip: engine !== 'chromium' && 'needs Chromium\'s emulation or accessibility tree'};
const running = servedForFile();

const rows = ['Ahead', 'Even', 'Behind', 'Nothing', 'Average'];
const captions = ['Come out ahead', 'Break even', 'Lose money', 'Win nothing at all', 'Average result'];

// What the view shows and says now.
function viewOf(page) {
  return page.evaluate((rows) => {
    const text = (id) => document.getElementById(id).textContent;
    const bar = document.getElementById('PlayerTrackBar');
    return {
      open: document.getElementById('players')?.open ?? false,
      hash: location.hash,
      state: document.documentElement.dataset.state,
      focus: document.activeElement?.id,
      caption: text('PlayerTickets'),
      valueText: bar.getAttribute('aria-valuetext'),
      value: bar.valueAsNumber,
      exact: rows.map((row) => text(row + 'Exact')),
      simulated: rows.map((row) => text(row + 'Simulated')),
      names: rows.map((row) => document.getElementById(row + 'Exact').getAttribute('aria-label')),
      sold: text('BoxesSold'),
      kept: text('SellerKept'),
      busy: document.getElementById('SellBoxes').hasAttribute('aria-busy'),
      announced: document.querySelector('#players [aria-live]').textContent,
    };
  }, rows);
}

async function waitForView(page) {
  await waitForState(page, 'players');
  await page.waitForFunction(() => document.getElementById('players')?.open &&
    document.getElementById('AheadExact').textContent !== '', {timeout: patience});
  return viewOf(page);
}

async function closeView(page) {
  await page.keyboard.press('Escape');
  await waitForState(page, 'ready');
  return page.evaluate(() => ({
    open: document.getElementById('players').open, hash: location.hash, focus: document.activeElement?.id,
  }));
}

async function press(page, id, key = 'Enter') {
  await (await page.$('#' + id)).focus();
  await page.keyboard.press(key);
}

// Sells a thousand boxes, pressed from the keyboard or with the mouse, and
// waits for the sale's end.
async function sell(page, by = 'keyboard') {
  if (by === 'mouse') await (await page.$('#SellBoxes')).click();
  else await press(page, 'SellBoxes');
  await page.waitForFunction(() => document.getElementById('BoxesSold').textContent === '1,000 boxes sold' &&
    !document.getElementById('SellBoxes').hasAttribute('aria-busy'), {timeout: patience});
  return viewOf(page);
}

test('P, the poster and Escape; the figures at 1, 20 and 100 tickets; a seeded sale', async () => {
  const {server, browser} = running;
  const page = await newTab(browser);
  try {
    await open(page, server.url);
    // What the page itself asks for; the service worker it registers once
    // ready may come at any time.
    const fetched = () => page.evaluate(() => performance.getEntriesByType('resource').map((r) => new URL(r.name).pathname)
      .filter((name) => name !== '/serviceworker.js'));
    const atStart = await fetched();
    assert.equal(await page.$('#players'), null, 'the view is made before it opens');
    assert.deepEqual(await page.$eval('#Image1', (e) => [getComputedStyle(e).cursor,
      document.getElementById(e.getAttribute('aria-describedby')).textContent.endsWith(' Press P for the player\'s side.')]),
    ['pointer', true]);
    // Asked for during a purchase run, it opens once the run has ended, at
    // the main track bar's count.
    await setTrackBar(page, 20);
    await press(page, 'B_Buy');
    await page.keyboard.press('p');
    // Any winning ticket's notice is answered.
    for (;;) {
      await waitForState(page, 'notice', 'players');
      if (await state(page) !== 'notice') break;
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => document.documentElement.dataset.state !== 'notice', {timeout: patience});
    }
    let view = await waitForView(page);
    assert.equal(await figure(page, 'L_Remaining'), 380);
    assert.deepEqual((await fetched()).slice(atStart.length).sort(), ['/players.js', '/stubwell-players.wasm.gz']);
    assert.deepEqual([view.hash, view.focus, view.caption, view.valueText, view.value],
      ['#players', 'PlayerTrackBar', 'Each player buys 20 tickets.', 'Each player buys 20 tickets.', 20]);
    assert.equal(view.exact[0], '24.96%');
    assert.equal(view.exact[4], '$-2.00');
    assert.deepEqual(view.simulated, ['', '', '', '', '']);
    assert.deepEqual(view.names, captions.map((c, row) => `${c}: ${view.exact[row]}`));

    // Home goes to one ticket, whose chances are counts of the box's 400.
    await page.keyboard.press('Home');
    view = await viewOf(page);
    assert.deepEqual(view.exact, ['9.00%', '12.50%', '78.50%', '78.50%', '$-0.10']);
    assert.equal(view.valueText, 'Each player buys 1 ticket.');
    await page.keyboard.press('End');
    view = await viewOf(page);
    assert.equal(view.caption, 'Each player buys 100 tickets.');
    assert.equal(view.exact[4], '$-10.00');
    for (const share of view.exact.slice(0, 4)) assert.match(share, /^(\d{1,3}\.\d\d%|under 0\.01%)$/);

    assert.deepEqual(await closeView(page), {open: false, hash: '', focus: 'B_Buy'});
    // The poster opens it at its own count again; P inside it does nothing.
    await (await page.$('#Image1')).click();
    view = await waitForView(page);
    assert.equal(view.value, 100);
    await page.keyboard.press('PageDown');
    await page.keyboard.press('p');
    view = await viewOf(page);
    assert.deepEqual([view.open, view.value, view.caption], [true, 98, 'Each player buys 98 tickets.']);

    // The same seed sells the same thousand boxes; another, others. Every
    // box keeps $40.
    await page.keyboard.press('Home');
    for (let i = 0; i < 2; i++) await page.keyboard.press('PageUp');
    await page.evaluate(() => globalThis.stubwellSeed(7, 11));
    const first = await sell(page);
    assert.equal(first.caption, 'Each player buys 5 tickets.');
    assert.equal(first.kept, 'The seller kept $40 in every one of the 1,000 boxes.');
    assert.equal(first.announced, `1,000 boxes sold. ${first.kept}`);
    assert.deepEqual(first.names, captions.map((c, row) => `${c}: ${first.exact[row]}, in 1,000 boxes ${first.simulated[row]}`));
    await page.evaluate(() => globalThis.stubwellSeed(7, 11));
    assert.deepEqual((await sell(page)).simulated, first.simulated);
    await page.evaluate(() => globalThis.stubwellSeed(7, 12));
    assert.notDeepEqual((await sell(page, 'mouse')).simulated, first.simulated);

    // Escape during a sale stops it with what it sold; Escape again closes.
    await press(page, 'SellBoxes');
    await page.waitForFunction(() => /^\d+ boxes? sold$/.test(document.getElementById('BoxesSold').textContent));
    await page.keyboard.press('Escape');
    view = await viewOf(page);
    assert.ok(view.open && !view.busy, 'Escape closed the view during a sale');
    const stopped = Number.parseInt(view.sold, 10);
    assert.ok(stopped > 0 && stopped < 1000, `stopped at ${view.sold}`);
    await new Promise((resolve) => setTimeout(resolve, 200));
    assert.equal((await viewOf(page)).sold, view.sold);
    // A new count discards the sale.
    await press(page, 'PlayerTrackBar', 'ArrowRight');
    view = await viewOf(page);
    assert.deepEqual([view.sold, view.simulated[0], view.kept], ['', '', '']);
    // Its close button, with the mouse, as Escape.
    await (await page.$('#ClosePlayerSide')).click();
    await waitForState(page, 'ready');
    assert.deepEqual(await page.evaluate(() => [document.getElementById('players').open, location.hash,
      document.activeElement?.id]), [false, '', 'B_Buy']);

    // During the farewell and after it, nothing opens it.
    await press(page, 'B_Close');
    await waitForState(page, 'notice');
    await page.keyboard.press('p');
    await page.keyboard.press('Enter');
    await waitForState(page, 'ended');
    await page.keyboard.press('p');
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.equal(await page.evaluate(() => document.getElementById('players').open), false);
  } finally {
    await page.close();
  }
});

test('the one file opens it from its address, in French, from disk', async () => {
  const page = await newTab(running.browser);
  try {
    const file = pathToFileURL(path.join(pageRoot, 'stubwell-prize.html')).href;
    await page.goto(file + '?lang=fr#players');
    const view = await waitForView(page);
    assert.deepEqual(view.exact, ['9,00%', '12,50%', '78,50%', '78,50%', '-0,10\u00a0$']);
    assert.equal(view.hash, '#players');
    assert.deepEqual(await closeView(page), {open: false, hash: '', focus: 'TrackBar1'});
    assert.equal(await page.evaluate(() => location.search), '?lang=fr');
  } finally {
    await page.close();
  }
});

test('in German, the figures read in the accessibility tree', chromiumOnly, async () => {
  const page = await newTab(running.browser);
  try {
    await open(page, running.server.url + '?lang=de');
    await page.keyboard.press('p');
    const view = await waitForView(page);
    assert.deepEqual(view.exact, ['9,00%', '12,50%', '78,50%', '78,50%', '-0,10\u00a0$']);
    const tree = flatten(await accessibleTree(page));
    for (const name of view.names) assert.ok(tree.some((n) => n.name === name), `no "${name}" in the tree`);
    assert.equal(view.valueText, 'Jeder Spieler kauft 1 Los.');
  } finally {
    await page.close();
  }
});

test('enlarged with the window, and upright on a phone with a finger on the track bar', chromiumOnly, async () => {
  const page = await newTab(running.browser, {width: 1920, height: 1080});
  try {
    await page.goto(running.server.url + '#players');
    await waitForView(page);
    const rects = await page.evaluate(() => ['Stubwell', 'players-view'].map((id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return [r.left, r.top, r.width, r.height].map((v) => Math.round(v * 100) / 100);
    }));
    assert.deepEqual(rects[1], rects[0]);

    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    await page.waitForFunction(() => document.documentElement.classList.contains('upright') &&
      document.documentElement.clientWidth === 390);
    // The new viewport reloads the page, whose window shows before the view opens.
    await waitForView(page);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    // Every item shows whole across the phone, the figures of a sale too.
    const beyond = () => page.evaluate(() => {
      const dialog = document.getElementById('players');
      return [...document.querySelectorAll('#players-view > :not([hidden])')]
        .filter((e) => e.getClientRects().length > 0 && e.getBoundingClientRect().right > dialog.clientWidth + 0.5)
        .map((e) => e.id);
    });
    assert.deepEqual(await beyond(), []);
    const bar = await page.$('#PlayerTrackBar');
    await bar.evaluate((e) => e.scrollIntoView({block: 'center'}));
    const box = await bar.boundingBox();
    const scale = box.width / await bar.evaluate((e) => e.offsetWidth);
    const thumb = await bar.evaluate((e) => e.valueAsNumber);
    const from = box.x + (2 + 6.5 + (thumb - 1) / 99 * (254 - 4 - 13)) * scale;
    const [to, y] = [box.x + box.width / 2, box.y + box.height / 2];
    await page.touchscreen.touchStart(from, y);
    for (let step = 1; step <= 5; step++) await page.touchscreen.touchMove(from + (to - from) * step / 5, y);
    await page.touchscreen.touchEnd();
    const view = await viewOf(page);
    assert.ok(view.value >= 47 && view.value <= 54, `dragged to the middle, at ${view.value}`);
    assert.equal(view.caption, `Each player buys ${view.value} tickets.`);
    await sell(page);
    assert.deepEqual(await beyond(), []);
  } finally {
    await page.close();
  }
});

// All that the view shows: every label's text, name and place, the track
// bar's value text, the chart's text equivalent and its pixels.
function shownOf(page) {
  return page.evaluate(async () => {
    const bar = document.getElementById('PlayerTrackBar');
    const canvas = document.getElementById('PlayerChart');
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', pixels));
    return {
      labels: [...document.querySelectorAll('#players-view .player-label')]
        .map((e) => [e.id, e.textContent, e.getAttribute('aria-label'), e.style.left, e.style.top]),
      valueText: bar.getAttribute('aria-valuetext'),
      description: document.getElementById('PlayerChart-description').textContent,
      canvas: [canvas.width, canvas.height, canvas.style.left, canvas.style.width],
      pixels: [...digest].map((b) => b.toString(16).padStart(2, '0')).join(''),
    };
  });
}

// Each step draws and sets only what it changes: after steps from one count
// to another, and after a sale the steps discard, the view shows what it
// shows when it opens at that count, at whole and fractional device ratios,
// enlarged and upright on a phone.
test('stepped to a count, the view shows what it opens with there', chromiumOnly, async () => {
  const viewports = [
    {width: 787, height: 570},
    {width: 787, height: 570, deviceScaleFactor: 2},
    {width: 1920, height: 1080},
    {width: 400, height: 854, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, sale: true},
  ];
  for (const {sale, ...viewport} of viewports) {
    // One tab at a time: a tab behind another gets no frames.
    let page = await newTab(running.browser, viewport);
    let stepped;
    try {
      await page.goto(running.server.url + '#players');
      await waitForView(page);
      if (sale) {
        await page.evaluate(() => globalThis.stubwellSeed(3, 5));
        await sell(page);
        await (await page.$('#PlayerTrackBar')).focus();
      }
      for (const key of ['End', 'PageDown', 'PageDown', 'ArrowLeft', 'Home', 'ArrowRight', 'PageUp', 'PageUp', 'PageUp'])
        await page.keyboard.press(key);
      assert.equal((await viewOf(page)).value, 8);
      stepped = await shownOf(page);
      // One device pixel a pixel, every pixel is one of the chart's colours:
      // the background, losses, zero, gains and the lines.
      if (!viewport.deviceScaleFactor && viewport.width === 787) {
        assert.deepEqual(await page.evaluate(() => {
          const canvas = document.getElementById('PlayerChart');
          const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
          const colours = new Set();
          for (let i = 0; i < bytes.length; i += 4)
            colours.add(((bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2]).toString(16).padStart(6, '0'));
          return [...colours].sort();
        }), ['004040', '40e040', 'd02828', 'd08800', 'ffff00']);
        // A context given back blank is filled again.
        await page.evaluate(() => {
          const canvas = document.getElementById('PlayerChart');
          canvas.getContext('2d').clearRect(0, 0, canvas.width, canvas.height);
          canvas.dispatchEvent(new Event('contextrestored'));
        });
        assert.deepEqual(await shownOf(page), stepped);
      }
    } finally {
      await page.close();
    }
    page = await newTab(running.browser, viewport);
    try {
      await open(page, running.server.url);
      await setTrackBar(page, 8);
      await page.keyboard.press('p');
      await waitForView(page);
      assert.deepEqual(stepped, await shownOf(page), JSON.stringify(viewport));
    } finally {
      await page.close();
    }
  }
});
