// During a run each canvas takes only the pixels that changed. At an
// enlargement that is not whole, as on a projector or a phone, the canvases
// after a run must still hold what drawing them afresh at the same size
// gives.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {canvasPicture, inNewTab, pressBuy, servedForFile, setTrackBar} from './harness.mjs';
import {pictureDifference} from './png.mjs';

const running = servedForFile();
const ids = ['board', 'WinnersGraph', 'ProfitGraph'];

const nextFrames = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

for (const viewport of [
  {width: 1920, height: 1080},
  {width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true},
]) {
  test(`after runs at ${viewport.width} x ${viewport.height} and ratio ${viewport.deviceScaleFactor ?? 1}, each canvas is as drawn afresh`, () =>
    inNewTab(running, async (page) => {
      await page.evaluate(() => globalThis.stubwellSeed(7, 11));
      await setTrackBar(page, 37);
      await pressBuy(page);
      await pressBuy(page);
      const played = await Promise.all(ids.map((id) => canvasPicture(page, id)));
      // Another size and back: every canvas is drawn whole again.
      await page.setViewport({...viewport, deviceScaleFactor: 1, width: viewport.width + 200});
      await nextFrames(page);
      await page.setViewport({deviceScaleFactor: 1, ...viewport});
      await nextFrames(page);
      for (const [i, id] of ids.entries()) {
        const afresh = await canvasPicture(page, id);
        assert.ok(afresh.width > 0 && !Number.isInteger(afresh.width / {board: 320, WinnersGraph: 450, ProfitGraph: 450}[id]),
          `${id} is ${afresh.width} pixels wide`);
        assert.equal(pictureDifference(played[i], afresh), '', id);
      }
    }, viewport));
}
