// Serves the page and shows it in a Chromium window on the desktop in
// DISPLAY, its accessibility tree published for screen readers; prints
// "ready URL" once the page takes input, then "focus ID" whenever the
// keyboard focus moves, "live TEXT" whenever its live region changes and
// "input EVENT KEY ID" for every key and click, and closes both on SIGTERM.
// STUBWELL_PAGE_LANGUAGES, when set, gives the browser's languages
// ("fr-FR,fr").
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {chromiumArgs, serve, waitForState} from './harness.mjs';

const server = await serve();
// A profile of its own that never offers to translate a page in another
// language than the browser's: the offer is an alert that Orca reads out and
// a bubble that Tab may reach. Debian's Chromium makes it even with the
// Translate feature turned off, as puppeteer starts it.
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'stubwell-page-'));
fs.mkdirSync(path.join(profile, 'Default'));
fs.writeFileSync(path.join(profile, 'Default', 'Preferences'), JSON.stringify({translate: {enabled: false}}));
// However the script ends, a failed start included.
process.on('exit', () => fs.rmSync(profile, {recursive: true, force: true}));
// An application window: the page alone, without the browser's tabs and
// address bar for the keyboard to wander into.
const browser = await puppeteer.launch({
  executablePath: process.env.STUBWELL_CHROMIUM ?? '/usr/bin/chromium',
  headless: false,
  defaultViewport: null,
  userDataDir: profile,
  // Its infobar would be one more stop for Tab.
  ignoreDefaultArgs: ['--enable-automation'],
  args: [...chromiumArgs, '--force-renderer-accessibility', '--disable-gpu', '--window-position=0,0',
    '--window-size=900,700', `--app=${server.url}`,
    // No infobar about the flags that keep it off the network.
    '--test-type',
    // The browser's languages, as its user has set them.
    ...(process.env.STUBWELL_PAGE_LANGUAGES ? [`--accept-lang=${process.env.STUBWELL_PAGE_LANGUAGES}`] : [])],
});
process.on('SIGTERM', async () => {
  await browser.close().catch(() => {});
  await server.close();
  process.exit(0);
});

const target = await browser.waitForTarget((t) => t.type() === 'page' && t.url().startsWith(server.url));
const page = await target.page();
await waitForState(page, 'ready');
// The page takes input before its last picture has loaded, and a screen
// reader that comes to a document still loading says "Loading" and may then
// never name it: a user who switches to the page finds it loaded.
await page.waitForFunction(() => document.readyState === 'complete');
await page.bringToFront();
// Where the focus really is, for a script that must not trust a screen
// reader's late word on it.
await page.exposeFunction('reportFocus', (id) => console.log(`focus ${id}`));
await page.exposeFunction('reportLive', (text) => console.log(`live ${text}`));
await page.exposeFunction('reportInput', (text) => console.log(`input ${text}`));
await page.evaluate(() => {
  document.addEventListener('focusin', (e) => globalThis.reportFocus(e.target.id));
  globalThis.reportFocus(document.activeElement?.id ?? '');
  for (const type of ['keydown', 'keyup', 'click']) {
    window.addEventListener(type, (e) => globalThis.reportInput(`${type} ${e.key ?? ''} ${e.target.id}`), true);
  }
  const live = document.querySelector('[aria-live]');
  new MutationObserver(() => globalThis.reportLive(live.textContent))
    .observe(live, {childList: true, characterData: true, subtree: true});
});
console.log(`ready ${server.url}`);
