// The WCAG rules axe-core checks, in every state the page can be in: a new
// box, after a purchase, with a notice open, and after the farewell.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import {test} from 'node:test';
import {aria, pressBuy, servedForFile, setTrackBar, waitForState} from './harness.mjs';

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const running = servedForFile({tab: true});

async function violations() {
  await running.page.evaluate(axeSource);
  const result = await running.page.evaluate(() => globalThis.axe.run(document, {
    runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa']},
  }));
  return result.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
}

test('a new box', async () => {
  assert.deepEqual(await violations(), []);
});

test('after a purchase', async () => {
  await setTrackBar(running.page, 7);
  await pressBuy(running.page);
  assert.deepEqual(await violations(), []);
});

test('with a notice open', async () => {
  await (await running.page.waitForSelector(aria('button', 'Bye!'))).focus();
  await running.page.keyboard.press('Enter');
  await waitForState(running.page, 'notice');
  assert.deepEqual(await violations(), []);
});

test('after the farewell', async () => {
  await running.page.keyboard.press('Enter');
  await waitForState(running.page, 'ended');
  assert.deepEqual(await violations(), []);
});
