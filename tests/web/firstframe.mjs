// The window's first frame, shown before the WebAssembly has come, against
// the ready page: busy, with the track bar focused, and nothing outside the
// canvases moved by a device pixel once it is ready. The first frame is
// taken once the window shows (#Stubwell.drawn), then release() lets the
// WebAssembly come.
import assert from 'node:assert/strict';
import {keepForInspection, waitForState} from './harness.mjs';
import {decodePng, encodePng} from './png.mjs';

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

export async function firstFrameAsReady(page, release) {
  const first = await shot(page);
  // The canvases are drawn once the WebAssembly has come, the loading line
  // shows over a long wait.
  const left = await rectsOf(page, 'canvas, #message');
  assert.deepEqual(await busy(page), {state: 'starting', busy: 'true', progress: true, focus: 'TrackBar1'});
  await release();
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
