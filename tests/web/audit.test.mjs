// The WCAG rules axe-core checks, in every state the page can be in: a new
// box, after a purchase, with a notice open, and after the farewell.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import {after, before, test} from 'node:test';
import {aria, launch, newTab, open, pressBuy, serve, setTrackBar, waitForState} from './harness.mjs';

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
let server, browser, page;

before(async () => {
  server = await serve();
  browser = await launch();
  page = await newTab(browser);
  await open(page, server.url);
});
after(async () => {
  await browser?.close();
  await server?.close();
});

async function violations() {
  await page.evaluate(axeSource);
  const result = await page.evaluate(() => globalThis.axe.run(document, {
    runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa']},
  }));
  return result.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
}

test('a new box', async () => {
  assert.deepEqual(await violations(), []);
});

test('after a purchase', async () => {
  await setTrackBar(page, 7);
  await pressBuy(page);
  assert.deepEqual(await violations(), []);
});

test('with a notice open', async () => {
  await (await page.waitForSelector(aria('button', 'Bye!'))).focus();
  await page.keyboard.press('Enter');
  await waitForState(page, 'notice');
  assert.deepEqual(await violations(), []);
});

test('after the farewell', async () => {
  await page.keyboard.press('Enter');
  await waitForState(page, 'ended');
  assert.deepEqual(await violations(), []);
});
