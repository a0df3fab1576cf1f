// A finger and a pen on the track bar do what the mouse does, on a phone
// turned sideways: a tap beside the thumb pages by 2 toward it once, a tap on
// the thumb moves nothing, a drag on the thumb follows; the browser's own
// range behaviour adds no change of its own. A drag on the track bar leaves
// the page where it is, while a drag elsewhere still scrolls it and a pinch
// still zooms it.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {axNode, buyButton, inNewTab, servedForFile, setTrackBar, slider} from './harness.mjs';

const running = servedForFile();

const phone = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const onPhone = (body) => inNewTab(running, body, phone);

// The three pointers, each pressed, moved and lifted at page coordinates.
// Moves go in five steps, as a hand moves.
const pointers = {
  mouse: (page) => ({
    down: async (x, y) => { await page.mouse.move(x, y); await page.mouse.down(); },
    move: (x, y) => page.mouse.move(x, y, {steps: 5}),
    up: () => page.mouse.up(),
  }),
  finger: (page) => {
    let at;
    return {
      down: (x, y) => { at = {x, y}; return page.touchscreen.touchStart(x, y); },
      async move(x, y) {
        for (let step = 1; step <= 5; step++) {
          await page.touchscreen.touchMove(at.x + (x - at.x) * step / 5, at.y + (y - at.y) * step / 5);
        }
        at = {x, y};
      },
      up: () => page.touchscreen.touchEnd(),
    };
  },
  // Puppeteer has no pen; Chromium takes one through the protocol's mouse
  // events.
  pen: (page) => {
    let at, session;
    const send = async (type, x, y, pressed) => {
      session ??= await page.createCDPSession();
      await session.send('Input.dispatchMouseEvent', {
        type, x, y, pointerType: 'pen', button: type === 'mouseMoved' ? 'none' : 'left',
        buttons: pressed ? 1 : 0, clickCount: type === 'mouseMoved' ? 0 : 1, force: pressed ? 0.5 : 0,
      });
    };
    return {
      down: async (x, y) => { at = {x, y}; await send('mouseMoved', x, y, false); await send('mousePressed', x, y, true); },
      async move(x, y) {
        for (let step = 1; step <= 5; step++) {
          await send('mouseMoved', at.x + (x - at.x) * step / 5, at.y + (y - at.y) * step / 5, true);
        }
        at = {x, y};
      },
      up: () => send('mouseReleased', at.x, at.y, false),
    };
  },
};

async function reading(page) {
  return {position: (await axNode(page, await slider(page))).value, caption: (await axNode(page, await buyButton(page))).name};
}

// The track bar rule writes Buy's caption afresh each time it runs, also
// when the caption stays the same: counting those writes counts the runs.
function countRuns(page) {
  return page.evaluate(() => {
    const caption = [...document.querySelectorAll('button')].find((b) => /^Buy /.test(b.textContent)).querySelector('.caption');
    globalThis.ruleRuns = 0;
    globalThis.ruleObserver?.disconnect();
    globalThis.ruleObserver = new MutationObserver((records) => {
      globalThis.ruleRuns += records.filter((r) => r.addedNodes.length > 0).length;
    });
    globalThis.ruleObserver.observe(caption, {childList: true});
  });
}

// Runs a gesture and gives the track bar's reading after it and the runs
// of the rule it made, once the page has had time to handle what follows a
// touch (a range's own change would come after the lift).
async function gesture(page, body) {
  await countRuns(page);
  await body();
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 50))));
  return {...await reading(page), runs: await page.evaluate(() => globalThis.ruleRuns)};
}

// The channel, in page coordinates; at 50 the thumb's middle lies a pixel
// left of the channel's.
async function channel(page) {
  const box = await (await slider(page)).boundingBox();
  return {left: box.x, right: box.x + box.width, middle: box.x + box.width / 2, y: box.y + box.height / 2};
}

async function play(page, kind) {
  const pointer = pointers[kind](page);
  // Which pointer the page was given, to be sure that each one is.
  await page.evaluate(() => {
    globalThis.pointerTypes = new Set();
    addEventListener('pointerdown', (event) => globalThis.pointerTypes.add(event.pointerType), true);
  });
  const tap = (x, y) => gesture(page, async () => { await pointer.down(x, y); await pointer.up(); });
  const results = {};
  await setTrackBar(page, 65);
  const c = await channel(page);
  results['tap right of the thumb at 65'] = await tap(c.right - 30, c.y);
  results['tap left of the thumb at 67'] = await tap(c.left + 30, c.y);
  await setTrackBar(page, 50);
  results['tap on the thumb at 50'] = await tap(c.middle - 1, c.y);
  results['drag from 50 past the right end'] = await gesture(page, async () => {
    await pointer.down(c.middle - 1, c.y);
    await pointer.move(c.right + 40, c.y);
  });
  results['on past the left end'] = await gesture(page, () => pointer.move(c.left - 40, c.y));
  results['back to the middle and lifted'] = await gesture(page, async () => {
    await pointer.move(c.middle, c.y);
    await pointer.up();
  });
  return {pointers: await page.evaluate(() => [...globalThis.pointerTypes]), results};
}

test('a finger and a pen give the mouse\'s positions, captions and runs of the rule', async () => {
  const played = {};
  for (const kind of Object.keys(pointers)) played[kind] = await onPhone((page) => play(page, kind));

  assert.deepEqual(Object.values(played).map((p) => p.pointers), [['mouse'], ['touch'], ['pen']]);
  const mouse = played.mouse.results;
  const positions = Object.fromEntries(Object.entries(mouse).map(([what, r]) => [what, r.position]));
  const middle = positions['back to the middle and lifted'];
  assert.ok(middle >= 48 && middle <= 53, `the drag back to the middle ended at ${middle}`);
  assert.deepEqual(positions, {
    'tap right of the thumb at 65': 67,
    'tap left of the thumb at 67': 65,
    'tap on the thumb at 50': 50,
    'drag from 50 past the right end': 100,
    'on past the left end': 1,
    'back to the middle and lifted': middle,
  });
  for (const [what, r] of Object.entries(mouse)) {
    assert.equal(r.caption, r.position === 1 ? 'Buy a Ticket' : `Buy ${r.position} tickets.`, what);
  }
  // A page is one change: the caption is written once.
  assert.equal(mouse['tap right of the thumb at 65'].runs, 1);
  assert.equal(mouse['tap left of the thumb at 67'].runs, 1);
  for (const kind of ['finger', 'pen']) assert.deepEqual(played[kind].results, mouse, `${kind} against the mouse`);
});

// Fingers through the protocol, which can put down two at once; each move
// waits a frame's time, as the browser's gesture recognition needs.
async function fingers(page) {
  const session = await page.createCDPSession();
  const send = (type, points) => session.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], id) => ({x, y, id})),
  });
  return async function gesture(from, to) {
    await send('touchStart', from);
    for (let step = 1; step <= 20; step++) {
      await send('touchMove', from.map(([x, y], i) => [x + (to[i][0] - x) * step / 20, y + (to[i][1] - y) * step / 20]));
      await new Promise((resolve) => setTimeout(resolve, 16));
    }
    await send('touchEnd', []);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 100))));
  };
}

const view = (page) => page.evaluate(() => ({scale: visualViewport.scale, left: visualViewport.pageLeft, top: visualViewport.pageTop}));

test('a drag or a pinch on the track bar leaves the page as it is; elsewhere it scrolls and zooms it', () => onPhone(async (page) => {
  const gesture = await fingers(page);
  await setTrackBar(page, 50);
  let c = await channel(page);
  // Two fingers that spread over the track bar's width, on it and below it
  // where labels lie.
  const pinch = (y) => gesture([[c.middle - 10, y], [c.middle + 10, y]], [[c.left + 10, y], [c.right - 10, y]]);
  const start = await view(page);
  await pinch(c.y);
  assert.deepEqual(await view(page), start, 'a pinch on the track bar');
  await pinch(c.y + 40);
  const zoomed = await view(page);
  assert.ok(zoomed.scale > start.scale * 1.05, `a pinch on the labels zooms from ${start.scale} to ${zoomed.scale}`);

  // The protocol's fingers land in the visual viewport: once zoomed, the
  // channel lies where the viewport's offset moves it.
  await setTrackBar(page, 50);
  const shift = await page.evaluate(() => [visualViewport.offsetLeft, visualViewport.offsetTop]);
  const [x, y] = [c.middle - 1 - shift[0], c.y - shift[1]];
  await gesture([[x, y]], [[x + 40, y - 40]]);
  assert.deepEqual(await view(page), zoomed, 'a drag on the track bar');
  const {position} = await reading(page);
  assert.ok(position > 50, `the drag moved the thumb from 50 to ${position}`);
  await gesture([[x, y + 40]], [[x + 40, y]]);
  const scrolled = await view(page);
  assert.ok(scrolled.left < zoomed.left && scrolled.top > zoomed.top, `a drag on the labels scrolls from ${JSON.stringify(zoomed)} to ${JSON.stringify(scrolled)}`);
}));
