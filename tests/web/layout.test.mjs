// A new box in the page looks and reads as it does in the desktop window:
// every label's place, text, colour and size, the pictures, controls and
// painted areas, the title and icon, and what a screen reader gets.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {ariaElement, axNode, placeOf, servedForFile, slider, windowAt} from './harness.mjs';

const window = windowAt(1);
const running = servedForFile({tab: true});

const rgb = (hex) => `rgb(${[1, 3, 5].map((i) => Number.parseInt(hex.slice(i, i + 2), 16)).join(', ')})`;

test('the title is the window caption as a browser shows it, and the tab has an icon', async () => {
  // A title's whitespace is collapsed by the browser, so the caption's two
  // blanks after the full stop show as one wherever the title is shown.
  assert.equal(await running.page.title(), window.caption.replace(/\s+/g, ' '));
  const icon = await running.page.evaluate(async () => {
    const link = document.querySelector('link[rel~="icon"]');
    if (!link) return null;
    const image = new Image();
    image.src = link.href;
    await image.decode();
    return {href: link.getAttribute('href'), width: image.naturalWidth};
  });
  assert.ok(icon, 'the page names no icon');
  assert.ok(icon.width > 0, `the icon ${icon.href} does not decode`);
});

test('the client area has the window\'s size and colour', async () => {
  const area = await running.page.$eval('#Stubwell', (e) => {
    const r = e.getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height, background: getComputedStyle(e).backgroundColor};
  });
  assert.deepEqual(area, {
    left: 0, top: 0, width: window.clientWidth, height: window.clientHeight, background: rgb(window.background),
  });
});

test('every label has the window\'s place, text, colour and size', async () => {
  const faults = [];
  for (const label of window.labels) {
    // Each label's own background: where a long text runs under the next
    // label, that label covers it.
    const shown = await running.page.$eval(`#${label.name}`, (e) => {
      const style = getComputedStyle(e);
      return {
        text: e.innerText, colour: style.color, background: style.backgroundColor,
        pixelSize: Number.parseFloat(style.fontSize),
      };
    }).catch(() => null);
    if (!shown) {
      faults.push(`${label.name}: missing`);
      continue;
    }
    const place = await placeOf(running.page, label.name);
    const expected = {
      left: label.left, top: label.top, text: label.text, colour: rgb(label.colour),
      background: rgb(label.background), pixelSize: label.pixelSize,
    };
    const got = {...shown, left: Math.round(place.left), top: Math.round(place.top)};
    for (const key of Object.keys(expected)) {
      if (got[key] !== expected[key]) faults.push(`${label.name} ${key}: ${got[key]}, window ${expected[key]}`);
    }
  }
  assert.deepEqual(faults, []);
});

test('the outcome line has its fixed width and centres its text', async () => {
  const outcome = window.labels.find((l) => l.name === 'Label2');
  assert.ok(outcome.centred);
  const place = await placeOf(running.page, 'Label2');
  assert.equal(Math.round(place.width), outcome.width);
  const text = await running.page.$eval('#Label2', (e) => {
    const range = document.createRange();
    range.selectNodeContents(e);
    const r = range.getBoundingClientRect();
    const c = document.getElementById('Stubwell').getBoundingClientRect();
    return {left: r.left - c.left, right: r.right - c.left, top: r.top - c.top};
  });
  const middle = outcome.left + outcome.width / 2;
  assert.ok(Math.abs((text.left + text.right) / 2 - middle) <= 1,
    `the text runs from ${text.left} to ${text.right}, not centred on ${middle}`);
  assert.ok(text.top >= outcome.top && text.top <= outcome.top + 2, `the text starts at y = ${text.top}`);
});

test('the pictures, painted areas and controls lie where the window has them', async () => {
  const ids = {Image1: 'Image1', Image2: 'Image2', TrackBar1: 'TrackBar1', B_Buy: 'B_Buy', B_Reset: 'B_Reset',
    B_Close: 'B_Close', board: 'board', WinnersGraph: 'WinnersGraph', ProfitGraph: 'ProfitGraph'};
  const faults = [];
  for (const [name, id] of Object.entries(ids)) {
    const want = window.places[name];
    const got = await placeOf(running.page, id).catch(() => null);
    const at = got && {left: Math.round(got.left), top: Math.round(got.top), width: Math.round(got.width),
      height: Math.round(got.height)};
    if (!at || ['left', 'top', 'width', 'height'].some((k) => at[k] !== want[k])) {
      faults.push(`${id}: ${JSON.stringify(at)}, window ${JSON.stringify(want)}`);
    }
  }
  assert.deepEqual(faults, []);
  // One canvas pixel for each layout pixel.
  for (const id of ['board', 'WinnersGraph', 'ProfitGraph']) {
    const size = await running.page.$eval(`#${id}`, (c) => [c.width, c.height]);
    assert.deepEqual(size, [window.places[id].width, window.places[id].height], id);
  }
  // Every picture is shown at its own size, which its width and height say
  // before it loads.
  const pictures = await running.page.$$eval('img', (images) => images.map((i) => ({
    src: i.getAttribute('src'), declared: [i.getAttribute('width'), i.getAttribute('height')].map(Number),
    natural: [i.naturalWidth, i.naturalHeight], shown: [i.width, i.height]})));
  assert.ok(pictures.length >= 5, `pictures: ${JSON.stringify(pictures)}`);
  for (const p of pictures) {
    assert.deepEqual(p.declared, p.natural, p.src);
    assert.deepEqual(p.shown, p.natural, p.src);
  }
});

test('controls read with the window\'s names', async () => {
  const bar = await axNode(running.page, await slider(running.page));
  assert.equal(bar.value, 1);
  assert.equal(bar.valuemin, 1);
  assert.equal(bar.valuemax, 100);
  for (const [name, id] of [[window.buyCaption, 'B_Buy'], ['Reset', 'B_Reset'], ['Bye!', 'B_Close']]) {
    const button = await axNode(running.page, await ariaElement(running.page, 'button', name, `#${id}`));
    assert.equal(button.disabled ?? false, false, name);
  }
});

test('every figure reads with its caption, the painted areas with their names and descriptions', async () => {
  const {captions, outcomeDescription, areaNames, areaDescriptions} = window.accessible;
  const texts = Object.fromEntries(window.labels.map((l) => [l.name, l.text]));
  const faults = [];
  for (const [display, caption] of Object.entries(captions)) {
    const node = await axNode(running.page, await running.page.$(`#${display}`));
    const want = `${texts[caption]} ${texts[display]}`;
    if (node?.name !== want) faults.push(`${display} reads "${node?.name}", not "${want}"`);
  }
  const outcome = await axNode(running.page, await running.page.$('#Label2'));
  if (outcome?.description !== outcomeDescription) faults.push(`Label2 described as "${outcome?.description}"`);
  for (const [id, name] of Object.entries(areaNames)) {
    const node = await axNode(running.page, await running.page.$(`#${id}`));
    if (!['img', 'image'].includes(node?.role) || node?.name !== name || node?.description !== areaDescriptions[id]) {
      faults.push(`${id}: ${node?.role} "${node?.name}" described "${node?.description}"`);
    }
  }
  assert.deepEqual(faults, []);
});
