// The page as an app: installable from any path, loading and playing with
// its server gone once it has been visited, showing a rebuilt page at the
// first reload, and working as before where a browser offers no service
// worker. Each test has a browser of its own, so that no worker or cache
// from another test is there.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {test} from 'node:test';
import puppeteer from 'puppeteer-core';
import {
  aria, chromiumArgs, figure, launch, newTab, open, pageRoot, patience, pressBuy, serve, setTrackBar, textOf,
  waitForState,
} from './harness.mjs';
import {decodePng} from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const workerTemplate = path.resolve(here, '../../web/page/serviceworker.js');
const offlineFiles = path.resolve(here, '../../web/tools/offlinefiles.py');

async function withBrowser(body, start = launch) {
  const browser = await start();
  try {
    return await body(browser);
  } finally {
    await browser.close();
  }
}

// Until the page's worker has cached the files and controls the page.
async function waitForWorker(page) {
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: patience});
}

// The caches of the page's origin, each with the addresses it holds.
function cacheContents(page) {
  return page.evaluate(async () => Promise.all((await caches.keys()).map(async (name) => ({
    name,
    urls: (await (await caches.open(name)).keys()).map((r) => r.url).sort(),
  }))));
}

async function farewellThenNewBox(page) {
  await (await page.waitForSelector(aria('button', 'Bye!'))).focus();
  await page.keyboard.press('Enter');
  await waitForState(page, 'notice');
  await page.keyboard.press('Enter');
  await waitForState(page, 'ended');
  await (await page.waitForSelector(aria('button', 'Start a new box'))).focus();
  await page.keyboard.press('Enter');
  await waitForState(page, 'ready');
}

test('Chromium finds the page installable at a sub-path, with the icons its manifest names', () => withBrowser(async (browser) => {
  const server = await serve({prefix: '/apps/stubwell/'});
  const page = await newTab(browser);
  try {
    await open(page, server.url);
    const session = await page.createCDPSession();
    const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);

    const manifestUrl = await page.$eval('link[rel="manifest"]', (link) => link.href);
    const manifest = await page.evaluate((url) => fetch(url).then((r) => r.json()), manifestUrl);
    assert.equal(new URL(manifest.start_url, manifestUrl).href, server.url);
    assert.equal(new URL(manifest.scope, manifestUrl).href, server.url);
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.background_color, await page.evaluate(() => {
      const [r, g, b] = getComputedStyle(document.body).backgroundColor.match(/\d+/g).map(Number);
      return '#' + [r, g, b].map((c) => c.toString(16).padStart(2, '0')).join('');
    }));

    for (const icon of manifest.icons) {
      const picture = decodePng(fs.readFileSync(path.join(pageRoot, icon.src)));
      assert.equal(`${picture.width}x${picture.height}`, icon.sizes, icon.src);
      if (icon.purpose !== 'maskable') continue;
      // Filled to its edges, and the drawing kept within the circle of 40%
      // of the size that every launcher's mask leaves whole.
      const ground = picture.data.subarray(0, 4);
      const centre = picture.width / 2;
      let farthest = 0;
      for (let y = 0; y < picture.height; y++) {
        for (let x = 0; x < picture.width; x++) {
          const at = 4 * (y * picture.width + x);
          assert.equal(picture.data[at + 3], 255, `${icon.src} is not opaque at ${x}, ${y}`);
          if (!picture.data.subarray(at, at + 3).equals(ground.subarray(0, 3))) {
            farthest = Math.max(farthest, Math.hypot(x + 0.5 - centre, y + 0.5 - centre));
          }
        }
      }
      assert.equal(`#${ground.subarray(0, 3).toString('hex')}`, manifest.background_color);
      assert.ok(farthest > 0.3 * picture.width && farthest <= 0.4 * picture.width,
        `the maskable icon reaches ${farthest.toFixed(1)} px from its centre`);
    }
  } finally {
    await page.close();
    await server.close();
  }
}));

test('after one visit the page loads and plays with its server stopped, and starts a new box from its own button', () => withBrowser(async (browser) => {
  const server = await serve({prefix: '/apps/stubwell/'});
  const page = await newTab(browser);
  try {
    await open(page, server.url);
    await waitForWorker(page);
    await server.close();

    await page.reload({waitUntil: 'load'});
    await waitForState(page, 'ready');
    await setTrackBar(page, 10);
    await pressBuy(page);
    assert.equal(await figure(page, 'L_Sold'), 10);
    // The player's side, never opened before, comes from the worker too.
    await page.keyboard.press('p');
    await waitForState(page, 'players');
    await page.waitForFunction(() => /^\d+\.\d\d%$/.test(document.getElementById('AheadExact')?.textContent),
      {timeout: patience});
    await page.keyboard.press('Escape');
    await waitForState(page, 'ready');

    await farewellThenNewBox(page);
    assert.equal(await figure(page, 'L_Sold'), 0);
    await pressBuy(page);
    assert.equal(await textOf(page, 'L_Sold'), '1');
  } finally {
    await page.close();
    await server.close();
  }
}));

test('one reload after a rebuild shows the new page and leaves only its cache', () => withBrowser(async (browser) => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'stubwell-page-'));
  fs.cpSync(pageRoot, folder, {recursive: true});
  const server = await serve({root: folder});
  const page = await newTab(browser);
  try {
    await open(page, server.url);
    await waitForWorker(page);
    const [first, ...others] = await cacheContents(page);
    assert.deepEqual(others, []);

    // A rebuild that changes one file, made as scripts/web.sh makes it.
    const index = path.join(folder, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>', '<head>\n<meta name="build" content="next">'));
    execFileSync('python3', [offlineFiles, workerTemplate, folder]);

    const newPage = () => page.evaluate(() => document.querySelector('meta[name="build"]')?.content ?? null);
    await page.reload({waitUntil: 'load'});
    await waitForState(page, 'ready');
    assert.equal(await newPage(), 'next');
    try {
      await page.waitForFunction(async (old) => {
        const names = await caches.keys();
        return names.length === 1 && names[0] !== old;
      }, {timeout: patience}, first.name);
    } catch {
      assert.fail(`the caches after the reload: ${JSON.stringify((await cacheContents(page)).map((c) => c.name))}`);
    }
    const [second] = await cacheContents(page);
    assert.deepEqual(second.urls, first.urls);

    // What the new cache holds is the new page.
    await server.close();
    await page.reload({waitUntil: 'load'});
    await waitForState(page, 'ready');
    assert.equal(await newPage(), 'next');
  } finally {
    await page.close();
    await server.close();
    fs.rmSync(folder, {recursive: true, force: true});
  }
}));

// Plain http from a host other than this machine: no secure context, so no
// service worker and no cache.
test('where the browser offers no service worker, the page works as before', async () => {
  const host = 'stubwell.example';
  const args = chromiumArgs.map((arg) => (arg.startsWith('--host-resolver-rules=')
    ? `--host-resolver-rules=MAP ${host} 127.0.0.1, MAP * ~NOTFOUND, EXCLUDE 127.0.0.1` : arg));
  const start = () => puppeteer.launch({
    executablePath: process.env.STUBWELL_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args,
    defaultViewport: null,
    protocolTimeout: 4 * patience,
  });
  await withBrowser(async (browser) => {
    const server = await serve();
    const page = await newTab(browser);
    try {
      const problems = [];
      page.on('console', (m) => ['error', 'warn'].includes(m.type()) && problems.push(m.text()));
      page.on('pageerror', (e) => problems.push(e.message));
      await open(page, server.url.replace('127.0.0.1', host));
      assert.deepEqual(await page.evaluate(() => [isSecureContext, 'serviceWorker' in navigator]), [false, false]);
      await pressBuy(page);
      assert.equal(await textOf(page, 'L_Sold'), '1');
      await farewellThenNewBox(page);
      assert.equal(await figure(page, 'L_Sold'), 0);
      assert.deepEqual(problems, []);
    } finally {
      await page.close();
      await server.close();
    }
  }, start);
});
