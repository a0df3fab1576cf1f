// The texts and controls of a new box sit on the window's rows, whatever
// engine draws them. Each engine rasterises glyphs its own way, so what is
// compared is where ink starts, not the glyphs' pixels: a row counts as ink
// where a pixel differs from its background by more than a quarter of the
// full range.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';
import {buyButton, keepForInspection, servedForFile, slider, windowAt, windowRoot} from './harness.mjs';
import {decodePng, encodePng} from './png.mjs';

const window = windowAt(1);
// The window's client area at a new box, drawn with the fonts hinted as the
// engine hints them (CMakeLists.txt).
const windowPicture = decodePng(fs.readFileSync(
  process.env.STUBWELL_WINDOW_PICTURE ?? path.join(windowRoot, 'x1', 'new-box-window.png')));
const running = servedForFile({tab: true});

const pixel = (picture, x, y) => {
  const at = (y * picture.width + x) * 4;
  return [picture.data[at], picture.data[at + 1], picture.data[at + 2]];
};
const differs = (a, b) => a.some((channel, i) => Math.abs(channel - b[i]) > 255 / 4);
const hex = (colour) => [1, 3, 5].map((i) => Number.parseInt(colour.slice(i, i + 2), 16));

// The first row of box (in the picture's pixels) where a pixel of one of the
// columns differs from background(x, y); null when there is none.
function firstInk(picture, {left, top, width, height}, background, columns = null) {
  for (let y = top; y < top + height; y++) {
    for (let x = left; x < left + width; x++) {
      if (columns && !columns(x)) continue;
      if (differs(pixel(picture, x, y), background(x, y))) return y;
    }
  }
  return null;
}

async function pageShot() {
  const page = running.page;
  // Nothing moves the focus or the pointer before.
  return decodePng(Buffer.from(await page.screenshot()));
}

function keepBoth(name, shot) {
  return `page: ${keepForInspection(`${name}-page.png`, encodePng(shot))}`;
}

test('every label\'s text starts on the window\'s row', async () => {
  const shot = await pageShot();
  const faults = [];
  for (const label of window.labels) {
    const box = {
      left: label.left, top: label.top,
      width: Math.min(label.width, window.clientWidth - label.left),
      height: Math.min(label.height, window.clientHeight - label.top),
    };
    const background = () => hex(label.background);
    const want = firstInk(windowPicture, box, background);
    const got = firstInk(shot, box, background);
    if (got !== want) faults.push(`${label.name} "${label.text}": ink from row ${got}, window ${want}`);
  }
  assert.deepEqual(faults, [], faults.length ? keepBoth('labels', shot) : '');
});

test('the track bar\'s thumb and the buttons\' captions sit where the window has them', async () => {
  const shot = await pageShot();
  const faults = [];

  // The thumb at 1, in columns left of its middle tick, below the top ticks
  // and above the bottom ones: its top and bottom edges against the panel.
  const bar = window.places.TrackBar1;
  const column = bar.left + 5;
  const rows = (picture) => {
    const panel = pixel(picture, column, bar.top + 5);
    const inside = {left: column, top: bar.top + 5, width: 1, height: bar.height - 10};
    const top = firstInk(picture, inside, () => panel);
    let bottom = null;
    for (let y = bar.top + bar.height - 6; y > bar.top + 5 && bottom === null; y--) {
      if (differs(pixel(picture, column, y), panel)) bottom = y;
    }
    return {top, bottom};
  };
  const thumb = rows(shot), windowThumb = rows(windowPicture);
  if (JSON.stringify(thumb) !== JSON.stringify(windowThumb)) {
    faults.push(`thumb: rows ${JSON.stringify(thumb)}, window ${JSON.stringify(windowThumb)}`);
  }

  // Each caption between its button's focus mark, in the columns the page
  // gives its text, against the button's face beside it.
  for (const name of ['B_Buy', 'B_Reset', 'B_Close']) {
    const area = window.places[name];
    const text = await running.page.$eval(`#${name} .caption`, (e) => {
      const range = document.createRange();
      range.selectNodeContents(e);
      const r = range.getBoundingClientRect();
      return {left: r.left, right: r.right};
    });
    const inside = {left: area.left + 6, top: area.top + 6, width: area.width - 12, height: area.height - 12};
    const columns = (x) => x >= Math.floor(text.left) && x < Math.ceil(text.right);
    const face = (picture) => (x, y) => pixel(picture, area.left + 2, y);
    const got = firstInk(shot, inside, face(shot), columns);
    const want = firstInk(windowPicture, inside, face(windowPicture), columns);
    if (got === null || got !== want) faults.push(`${name} caption: ink from row ${got}, window ${want}`);
  }
  assert.deepEqual(faults, [], faults.length ? keepBoth('controls', shot) : '');
});

test('captions sit on whole pixels, and the focus mark is dotted on all four sides', async () => {
  const page = running.page;
  const places = await page.$$eval('.button .caption', (all) => all.map((e) => {
    const range = document.createRange();
    range.selectNodeContents(e);
    const box = e.getBoundingClientRect(), text = range.getBoundingClientRect();
    return {id: e.parentElement.id, box: [box.left, box.top], text: [text.left]};
  }));
  for (const {id, box, text} of places) {
    assert.ok([...box, ...text].every(Number.isInteger), `${id}'s caption lies at ${JSON.stringify({box, text})}`);
  }

  const buy = await buyButton(page);
  await buy.focus();
  const shot = await pageShot();
  const area = window.places.B_Buy;
  // The mark runs four pixels inside the border: ink on every other pixel,
  // and no pixel half way between ink and the face.
  const face = pixel(shot, area.left + 2, area.top + area.height / 2);
  const ink = [0, 0, 0];
  const inset = 4;
  const marks = {
    top: [...Array(area.width - 2 * inset - 2).keys()].map((i) => [area.left + inset + 1 + i, area.top + inset]),
    bottom: [...Array(area.width - 2 * inset - 2).keys()].map((i) => [area.left + inset + 1 + i, area.top + area.height - inset - 1]),
    left: [...Array(area.height - 2 * inset - 2).keys()].map((i) => [area.left + inset, area.top + inset + 1 + i]),
    right: [...Array(area.height - 2 * inset - 2).keys()].map((i) => [area.left + area.width - inset - 1, area.top + inset + 1 + i]),
  };
  const faults = [];
  for (const [side, points] of Object.entries(marks)) {
    const kinds = points.map(([x, y]) => {
      const p = pixel(shot, x, y);
      if (!differs(p, ink)) return 'ink';
      if (!differs(p, pixel(shot, x + (side === 'left' ? 1 : side === 'right' ? -1 : 0),
        y + (side === 'top' ? 1 : side === 'bottom' ? -1 : 0)))) return 'face';
      return 'between';
    });
    const dots = kinds.filter((k) => k === 'ink').length;
    if (kinds.includes('between') || dots < points.length * 0.4 || dots > points.length * 0.6 ||
        kinds.some((k, i) => k === 'ink' && kinds[i + 1] === 'ink')) {
      faults.push(`${side}: ${kinds.map((k) => ({ink: '#', face: '.', between: '~'})[k]).join('')}`);
    }
  }
  assert.ok(face, 'no face');
  assert.deepEqual(faults, [], faults.length ? keepBoth('focus', shot) : '');

  // A caption that changes is centred again with the glyph: "Buy 100
  // tickets." runs as far past the button's edge on the left as on the right.
  await (await slider(page)).focus();
  await page.keyboard.press('End');
  await page.waitForFunction(() => document.querySelector('#B_Buy .caption').textContent === 'Buy 100 tickets.');
  const sides = await page.$eval('#B_Buy', (b) => {
    const range = document.createRange();
    range.selectNodeContents(b.querySelector('.caption'));
    const button = b.getBoundingClientRect(), glyph = b.querySelector('.glyph').getBoundingClientRect();
    return {left: glyph.left - button.left, right: button.right - range.getBoundingClientRect().right};
  });
  assert.ok(Math.abs(sides.left - sides.right) <= 1.5, `glyph and caption off centre: ${JSON.stringify(sides)}`);
});
