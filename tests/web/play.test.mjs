// A game as a user plays it: a whole box sold with its notices, a reset, the
// farewell that ends the program, and quick presses that must all count.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {
  accessibleTree, ariaElement, axNode, buyButton, figure, flatten, focusedNode, inNewTab, open, pressBuy, servedForFile, setTrackBar,
  slider, textOf, trackBarValue, waitForState, windowAt,
} from './harness.mjs';

const window = windowAt(1);
const newBox = window.states.find((s) => s.name === 'new-box').texts;
const soldOut = window.states.find((s) => s.name === 'sold-out').notices.at(-1);
const lastWinner = /^There are (\d+) tickets remaining, but NO more winning tickets!$/;
const running = servedForFile();

const withTab = (body) => inNewTab(running, body);

function liveText(page) {
  return page.$$eval('[aria-live]:not([aria-live="off"]), [role="status"], [role="alert"]',
    (all) => all.map((e) => e.innerText.trim()).filter((t) => t).join(' | '));
}

async function texts(page) {
  const shown = {};
  for (const name of Object.keys(newBox)) shown[name] = await textOf(page, name);
  return shown;
}

test('a whole box sold with the mouse, its notices answered with Escape, then a reset', () => withTab(async (page) => {
  await page.evaluate(() => globalThis.stubwellSeed(0, 8));
  await setTrackBar(page, 100);
  const notices = [];
  for (let run = 0; run < 4; run++) {
    notices.push(...await pressBuy(page, {by: 'mouse', noticeKey: 'Escape'}));
    // The notice gives the focus back to the button that was pressed.
    assert.match((await focusedNode(page))?.name ?? '', /^Buy /, `focus after run ${run + 1}`);
  }
  const winners = notices.filter((n) => lastWinner.test(n));
  assert.equal(winners.length, 1, `notices: ${JSON.stringify(notices)}`);
  assert.equal(notices.at(-1), soldOut);
  assert.equal(notices.length, 2);
  assert.equal(await figure(page, 'L_Remaining'), 0);
  assert.equal(await figure(page, 'L_Win_Remaining'), 0);

  // Every press on the empty box says so again; Enter answers it.
  assert.deepEqual(await pressBuy(page, {noticeKey: 'Enter'}), [soldOut]);
  assert.match((await focusedNode(page))?.name ?? '', /^Buy /);

  const caption = (await axNode(page, await buyButton(page))).name;
  await (await ariaElement(page, 'button', 'Reset', '#B_Reset')).click();
  await page.waitForFunction(() => document.getElementById('L_Sold').innerText === '000');
  assert.deepEqual(await texts(page), newBox);
  assert.equal(await liveText(page), window.newBoxAnnouncement);
  // A new box leaves the track bar and the Buy caption as they were.
  assert.equal(await trackBarValue(page), 100);
  assert.equal((await axNode(page, await buyButton(page))).name, caption);
}));

test('a notice is a modal dialog with one OK button, its text exact', () => withTab(async (page) => {
  await (await ariaElement(page, 'button', 'Bye!', '#B_Close')).focus();
  await page.keyboard.press('Enter');
  await waitForState(page, 'notice');
  const dialog = await axNode(page, await ariaElement(page, 'dialog', 'Information', 'dialog[open]'));
  const buttons = flatten(dialog).filter((n) => n.role === 'button').map((n) => n.name);
  assert.deepEqual(buttons, ['OK']);
  assert.ok(dialog.modal, 'the notice is not modal');
  const text = await page.$eval('dialog[open]', (d) => d.innerText);
  assert.ok(text.includes(window.farewell), `the notice says ${JSON.stringify(text)}`);
  const icon = await page.$eval('dialog[open]', (d) => [...d.querySelectorAll('img, svg, canvas, [role="img"]')]
    .some((e) => e.getBoundingClientRect().width > 0));
  assert.ok(icon, 'the notice shows no icon');
}));

test('the farewell ends the program, and reloading opens a new box', () => withTab(async (page) => {
  await setTrackBar(page, 3);
  await pressBuy(page);
  await (await ariaElement(page, 'button', 'Bye!', '#B_Close')).focus();
  await page.keyboard.press('Enter');
  await waitForState(page, 'notice');
  await page.keyboard.press('Enter');
  await waitForState(page, 'ended');

  const focus = await page.evaluate(() => ({
    text: document.activeElement?.innerText ?? '',
    body: document.activeElement === document.body,
  }));
  assert.ok(!focus.body, 'the focus is nowhere');
  assert.match(focus.text, /ended/i);
  assert.match(focus.text, /reload/i);
  const tree = flatten(await accessibleTree(page));
  // Every control of the window is off; the message's own button starts again.
  const again = (n) => n.role === 'button' && n.name === 'Start a new box';
  const controls = tree.filter((n) => ['slider', 'button'].includes(n.role) && !again(n));
  assert.ok(controls.length >= 4, `controls left: ${JSON.stringify(controls)}`);
  for (const control of controls) assert.equal(control.disabled, true, `${control.role} ${control.name}`);
  const button = tree.find(again);
  assert.ok(button && !button.disabled, 'no enabled button to start a new box');

  await page.reload({waitUntil: 'load'});
  await waitForState(page, 'ready');
  assert.deepEqual(await texts(page), newBox);
  assert.equal((await axNode(page, await slider(page))).disabled ?? false, false);
}));

test('R and B press Reset and Bye! while the focus is on a control, with or without Alt', () => withTab(async (page) => {
  await setTrackBar(page, 4);
  await pressBuy(page);
  await page.keyboard.press('r');
  await page.waitForFunction(() => document.getElementById('L_Sold').innerText === '000');
  await pressBuy(page);
  await page.keyboard.down('Alt');
  await page.keyboard.press('r');
  await page.keyboard.up('Alt');
  await page.waitForFunction(() => document.getElementById('L_Sold').innerText === '000');
  await (await slider(page)).focus();
  await page.keyboard.press('b');
  await waitForState(page, 'notice');
  assert.equal(await page.$eval('dialog[open]', (d) => d.innerText.includes('Thank you for playing!')), true);
}));

// Presses made while a run plays are queued, not lost.
for (const by of ['keyboard', 'mouse']) {
  test(`fifty quick presses of Buy with the ${by} sell fifty tickets`, () => withTab(async (page) => {
    const buy = await buyButton(page);
    if (by === 'keyboard') {
      await buy.focus();
      for (let i = 0; i < 50; i++) await page.keyboard.press('Enter');
    } else {
      const box = await buy.boundingBox();
      for (let i = 0; i < 50; i++) await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    }
    try {
      await page.waitForFunction(() => document.documentElement.dataset.state === 'ready' &&
        document.getElementById('L_Sold').innerText === '50', {timeout: 60_000});
    } catch {
      assert.fail(`sold ${await textOf(page, 'L_Sold')} tickets, state ${await page.evaluate(
        () => document.documentElement.dataset.state)}`);
    }
    assert.equal(await figure(page, 'L_Remaining'), 350);
  }));
}
