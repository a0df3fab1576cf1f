// At an enlargement that is not a whole number, as on a projector, the board
// and graphs are drawn on device pixels by the shared scaling: each canvas
// holds one pixel per device pixel and starts on a whole one, so that the
// screen shows exactly what was drawn and the browser stretches nothing.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {canvasPicture, inNewTab, pressBuy, servedForFile, setTrackBar} from './harness.mjs';
import {decodePng, pictureDifference} from './png.mjs';

const running = servedForFile();
// Each canvas with its width in the window's own pixels.
const canvases = {board: 320, WinnersGraph: 450, ProfitGraph: 450};

async function placement(page, id) {
  return page.$eval(`#${id}`, (canvas) => {
    const r = canvas.getBoundingClientRect();
    return {x: r.left, y: r.top, width: r.width, height: r.height, ratio: devicePixelRatio,
      stored: {width: canvas.width, height: canvas.height}};
  });
}

test('at 1920 x 1080 every canvas is stored and shown at its device size, on whole device pixels', () =>
  inNewTab(running, async (page) => {
    await setTrackBar(page, 40);
    await pressBuy(page);
    for (const [id, logical] of Object.entries(canvases)) {
      const at = await placement(page, id);
      const device = (v) => v * at.ratio;
      const scale = device(at.width) / logical;
      assert.ok(scale > 1.5 && !Number.isInteger(scale), `${id} is enlarged by ${scale}`);
      for (const v of [at.x, at.y]) assert.ok(Math.abs(device(v) - Math.round(device(v))) < 1e-3, `${id} starts at ${v}`);
      assert.deepEqual(at.stored, {width: Math.round(device(at.width)), height: Math.round(device(at.height))}, id);
      const {ratio, stored, ...clip} = at;
      const shown = decodePng(Buffer.from(await page.screenshot({clip, captureBeyondViewport: false})));
      const difference = pictureDifference(shown, await canvasPicture(page, id));
      assert.equal(difference, '', `${id} on the screen against its own pixels`);
    }
  }, {width: 1920, height: 1080}));
