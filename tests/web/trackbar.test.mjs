// The track bar from the keyboard and the mouse: its steps, paging toward a
// click, dragging, the rule that keeps it within the tickets left, and the
// Buy caption that follows it.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {axNode, buyButton, engine, inNewTab, pressBuy, servedForFile, setTrackBar, slider} from './harness.mjs';

const running = servedForFile();

const withTab = (body) => inNewTab(running, body);

// The drags run past the window's edges, where WebDriver moves no pointer:
// the mouse is tested in Chromium, the keys everywhere.
const mouse = {skip: engine !== 'chromium' && 'WebDriver moves no pointer out of the viewport'};

const caption = (position) => (position === 1 ? 'Buy a Ticket' : `Buy ${position} tickets.`);

// The track bar's position and the Buy caption, as a screen reader has them.
async function reading(page) {
  return {position: (await axNode(page, await slider(page))).value, caption: (await axNode(page, await buyButton(page))).name};
}

async function expectAt(page, position, what) {
  assert.deepEqual(await reading(page), {position, caption: caption(position)}, what);
}

// The track bar's channel, in page coordinates.
async function channel(page) {
  const box = await (await slider(page)).boundingBox();
  return {left: box.x, right: box.x + box.width, middle: box.x + box.width / 2, y: box.y + box.height / 2};
}

test('keys move it by 1, by 2 and to the ends; the first key sets the caption by the rule', () => withTab(async (page) => {
  assert.deepEqual(await reading(page), {position: 1, caption: 'Buy a ticket'});
  await (await slider(page)).focus();
  // A key that leaves it at 1 still counts as operating it.
  await page.keyboard.press('ArrowLeft');
  await expectAt(page, 1, 'ArrowLeft at 1');
  const steps = [
    ['ArrowRight', 2], ['ArrowUp', 3], ['ArrowDown', 2], ['ArrowLeft', 1], ['PageUp', 3], ['PageUp', 5],
    ['PageDown', 3], ['End', 100], ['ArrowRight', 100], ['PageDown', 98], ['ArrowUp', 99], ['Home', 1],
    ['PageDown', 1],
  ];
  for (const [key, position] of steps) {
    await page.keyboard.press(key);
    await expectAt(page, position, key);
  }
}));

test('a click in the channel pages by 2 toward it; dragging the thumb follows the pointer', mouse, () => withTab(async (page) => {
  let c = await channel(page);
  await page.mouse.click(c.right - 4, c.y);
  await expectAt(page, 3, 'click right of the thumb at 1');
  await page.mouse.click(c.right - 4, c.y);
  await expectAt(page, 5, 'a second click');
  await (await slider(page)).focus();
  await page.keyboard.press('End');
  await page.mouse.click(c.left + 4, c.y);
  await expectAt(page, 98, 'click left of the thumb at 100');

  // At 50 the thumb lies within a pixel or two of the channel's middle.
  await setTrackBar(page, 50);
  c = await channel(page);
  await page.mouse.move(c.middle - 1, c.y);
  await page.mouse.down();
  await page.mouse.move(c.right + 40, c.y, {steps: 5});
  await expectAt(page, 100, 'dragged past the right end');
  await page.mouse.move(c.left - 40, c.y, {steps: 5});
  await expectAt(page, 1, 'dragged past the left end');
  await page.mouse.move(c.middle, c.y, {steps: 5});
  const {position} = await reading(page);
  assert.ok(position >= 48 && position <= 53, `dragged to the middle: ${position}`);
  await page.mouse.up();
  await expectAt(page, position, 'released');
}));

test('it never passes the tickets left, and an empty box keeps it at 1', () => withTab(async (page) => {
  await setTrackBar(page, 100);
  for (let run = 0; run < 3; run++) await pressBuy(page);
  await setTrackBar(page, 70);
  await pressBuy(page);
  await expectAt(page, 70, 'a run leaves the track bar alone');

  await (await slider(page)).focus();
  await page.keyboard.press('End');
  await expectAt(page, 30, 'End with 30 left');
  await page.keyboard.press('PageUp');
  await expectAt(page, 30, 'PageUp with 30 left');
  if (!mouse.skip) {
    const c = await channel(page);
    await page.mouse.move(c.left + (c.right - c.left) * 29.5 / 99, c.y);
    await page.mouse.down();
    await page.mouse.move(c.right + 40, c.y, {steps: 5});
    await expectAt(page, 30, 'dragged to the right end with 30 left');
    await page.mouse.up();
  }

  await pressBuy(page);
  await (await slider(page)).focus();
  for (const key of ['End', 'ArrowRight', 'PageUp']) {
    await page.keyboard.press(key);
    await expectAt(page, 1, `${key} on an empty box`);
  }
}));
