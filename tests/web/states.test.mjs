// The same seeded purchases in the page and in the desktop window end in the
// same state: the texts, the notices on the way, the announcement, the track
// bar, and the board and graphs pixel for pixel, both as the canvases hold
// them and as the screen shows them at device pixel ratios 1 and 2.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';
import {
  axNode, buyButton, canvasPicture, inNewTab, keepForInspection, play, servedForFile, states, trackBarValue,
  windowAt, windowRoot,
} from './harness.mjs';
import {decodePng, encodePng, pictureDifference} from './png.mjs';

const window = windowAt(1);
// The device pixel ratios whose screens are compared, each with the window
// at that scale factor; at 1 the texts and the canvases' own pictures too.
const scales = (process.env.STUBWELL_WEB_SCALES ?? '1,2').split(',').map(Number);
const areas = {board: 'board', WinnersGraph: 'winners', ProfitGraph: 'profit'};
const running = servedForFile();

function windowPicture(scale, file) {
  return decodePng(fs.readFileSync(path.join(windowRoot, `x${scale}`, file)));
}

// "" when the page's picture is the window's, else the difference, with the
// page's picture kept to look at.
function compare(got, scale, file) {
  const difference = pictureDifference(got, windowPicture(scale, file));
  if (!difference) return '';
  const kept = keepForInspection(`page-x${scale}-${file}`, encodePng(got));
  return `${file} at x${scale}: ${difference} (page's picture: ${kept})`;
}

async function screenshot(page, id) {
  const clip = await page.$eval(`#${id}`, (e) => {
    const r = e.getBoundingClientRect();
    return {x: r.left, y: r.top, width: r.width, height: r.height};
  });
  return decodePng(Buffer.from(await page.screenshot({clip, captureBeyondViewport: false})));
}

async function liveText(page) {
  return page.$$eval('[aria-live]:not([aria-live="off"]), [role="status"], [role="alert"]',
    (all) => all.map((e) => e.innerText.trim()).filter((t) => t).join(' | '));
}

// What differs between got and the window's expected, if anything.
function differences(what, got, expected) {
  return JSON.stringify(got) === JSON.stringify(expected)
    ? [] : [`${what}: ${JSON.stringify(got)}, window ${JSON.stringify(expected)}`];
}

// The texts, the notices on the way, what screen readers get, and the
// canvases' own pictures.
async function stateFaults(page, notices, want) {
  const faults = differences('notices', notices, want.notices);
  for (const [name, text] of Object.entries(want.texts)) {
    faults.push(...differences(name, await page.$eval(`#${name}`, (e) => e.innerText), text));
  }
  if (want.announcement !== null) faults.push(...differences('announcement', await liveText(page), want.announcement));
  faults.push(...differences('track bar', await trackBarValue(page), want.trackBar));
  faults.push(...differences('Buy', (await axNode(page, await buyButton(page))).name, want.buyCaption));
  for (const [id, name] of Object.entries(areas)) {
    const node = await axNode(page, await page.$(`#${id}`));
    faults.push(...differences(`${id} description`, node?.description, want.accessible.areaDescriptions[id]));
    const logical = compare(await canvasPicture(page, id), 1, `${want.name}-${name}.png`);
    if (logical) faults.push(`canvas ${logical}`);
  }
  return faults;
}

for (const state of states) {
  test(`${state.name}: the page ends where the window does`, async () => {
    const want = window.states.find((s) => s.name === state.name);
    await inNewTab(running, async (page) => {
      const notices = await play(page, state);
      const faults = scales.includes(1) ? await stateFaults(page, notices, want) : [];
      for (const scale of scales) {
        await page.setViewport({width: 787, height: 570, deviceScaleFactor: scale});
        for (const [id, name] of Object.entries(areas)) {
          const shown = compare(await screenshot(page, id), scale, `${state.name}-${name}-device.png`);
          if (shown) faults.push(`screen ${shown}`);
        }
      }
      assert.deepEqual(faults, []);
    });
  });
}
