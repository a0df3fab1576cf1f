// WebKitGTK for the browser tests, through W3C WebDriver: the test starts
// WebKitWebDriver itself, which starts MiniBrowser on the X display the
// desktop harness (tests/desktop/session.sh) gives it. A tab here is one
// browser session, with the part of puppeteer's Page that the tests use, so
// that the same test files drive all three engines.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import {Builder, By, Key, Origin} from 'selenium-webdriver';
import {decodePng, encodePng} from './png.mjs';

const miniBrowser = process.env.STUBWELL_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const driverProgram = process.env.STUBWELL_WEBKIT_DRIVER ?? 'WebKitWebDriver';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// Whether the process pid listens on the loopback port: its own socket, not
// one another process took between the probe and the driver's start.
function listens(pid, port) {
  const inodes = new Set();
  let fds = [];
  try {
    fds = fs.readdirSync(`/proc/${pid}/fd`);
  } catch {
    return false;
  }
  for (const fd of fds) {
    try {
      const inode = /^socket:\[(\d+)\]$/.exec(fs.readlinkSync(`/proc/${pid}/fd/${fd}`))?.[1];
      if (inode) inodes.add(inode);
    } catch {
      // Closed meanwhile.
    }
  }
  const hexPort = port.toString(16).toUpperCase().padStart(4, '0');
  return ['/proc/net/tcp', '/proc/net/tcp6'].some((table) => fs.readFileSync(table, 'utf8').split('\n').slice(1)
    .map((line) => line.trim().split(/\s+/))
    // local_address, state (0A: listening), inode
    .some((f) => f.length > 9 && f[1].endsWith(`:${hexPort}`) && f[3] === '0A' && inodes.has(f[9])));
}

// The keys the tests press, by puppeteer's names.
const keys = {
  Enter: Key.ENTER, Escape: Key.ESCAPE, Tab: Key.TAB, Space: Key.SPACE, ' ': Key.SPACE,
  ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT, ArrowUp: Key.ARROW_UP, ArrowDown: Key.ARROW_DOWN,
  PageUp: Key.PAGE_UP, PageDown: Key.PAGE_DOWN, Home: Key.HOME, End: Key.END, Alt: Key.ALT,
  Shift: Key.SHIFT, Control: Key.CONTROL,
};

function keyOf(name) {
  const key = keys[name] ?? (name.length === 1 ? name : undefined);
  if (key === undefined) throw new Error(`no WebDriver key for ${name}`);
  return key;
}

// ::-p-aria([name="…"][role="…"]), the only form of it the tests write.
function parseAria(selector) {
  const match = /^::-p-aria\((.*)\)$/.exec(selector);
  if (!match) return null;
  const query = {};
  for (const [, key, value] of match[1].matchAll(/\[(\w+)=("(?:[^"\\]|\\.)*")\]/g)) query[key] = JSON.parse(value);
  return query;
}

// The elements that can have a role, shown and not hidden from screen
// readers, with the role their markup gives them. Their names come from the
// engine's own accessibility code (WebDriver's computed label).
function candidates(role) {
  const implicit = (e) => {
    if (e.hasAttribute('role')) return e.getAttribute('role');
    switch (e.localName) {
      case 'button': return 'button';
      case 'dialog': return 'dialog';
      case 'img': return e.getAttribute('alt') === '' ? 'presentation' : 'img';
      case 'input': return e.type === 'range' ? 'slider' : e.type === 'button' ? 'button' : 'textbox';
      default: return '';
    }
  };
  const shown = (e) => {
    if (e.closest('[hidden], [aria-hidden="true"], [inert]')) return false;
    if (e.localName === 'dialog') return e.open;
    const dialog = e.closest('dialog');
    return (!dialog || dialog.open) && e.getClientRects().length > 0;
  };
  return [...document.querySelectorAll('*')].filter((e) => implicit(e) === role && shown(e));
}

class Element {
  constructor(page, element) {
    this.page = page;
    this.element = element;
  }

  focus() {
    return this.page.evaluate((e) => e.focus(), this);
  }

  // A real click at the element's middle, as WebDriver makes it.
  click() {
    return this.element.click();
  }

  boundingBox() {
    return this.page.evaluate((e) => {
      const r = e.getBoundingClientRect();
      return {x: r.left, y: r.top, width: r.width, height: r.height};
    }, this);
  }

  // The engine's own accessible name and role.
  async accessible() {
    return {name: await this.element.getAccessibleName(), role: await this.element.getAriaRole()};
  }
}

class Keyboard {
  constructor(driver) {
    this.driver = driver;
  }

  perform(build) {
    return build(this.driver.actions({async: true})).perform();
  }

  press(name) {
    const key = keyOf(name);
    return this.perform((a) => a.keyDown(key).keyUp(key));
  }

  down(name) {
    return this.perform((a) => a.keyDown(keyOf(name)));
  }

  up(name) {
    return this.perform((a) => a.keyUp(keyOf(name)));
  }
}

class Mouse {
  constructor(driver) {
    this.driver = driver;
    this.at = {x: 0, y: 0};
  }

  perform(build) {
    return build(this.driver.actions({async: true})).perform();
  }

  to(actions, x, y) {
    this.at = {x, y};
    return actions.move({x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT, duration: 0});
  }

  move(x, y, {steps = 1} = {}) {
    const from = this.at;
    return this.perform((a) => {
      for (let i = 1; i <= steps; i++) {
        a = this.to(a, from.x + (x - from.x) * i / steps, from.y + (y - from.y) * i / steps);
      }
      return a;
    });
  }

  down() {
    return this.perform((a) => a.press());
  }

  up() {
    return this.perform((a) => a.release());
  }

  click(x, y) {
    return this.perform((a) => this.to(a, x, y).press().release());
  }
}

// Arguments to a script: element handles as WebDriver's elements.
const unwrap = (args) => args.map((a) => (a instanceof Element ? a.element : a));

export class WebKitPage {
  constructor(driver, patience) {
    this.driver = driver;
    this.timeout = patience;
    this.keyboard = new Keyboard(driver);
    this.mouse = new Mouse(driver);
  }

  setDefaultTimeout(ms) {
    this.timeout = ms;
  }

  async goto(url) {
    await this.driver.get(url);
  }

  async reload() {
    await this.driver.navigate().refresh();
  }

  title() {
    return this.driver.getTitle();
  }

  async evaluate(fn, ...args) {
    const result = await this.driver.executeScript(`return (${fn}).apply(null, arguments)`, ...unwrap(args));
    return result === null ? undefined : result;
  }

  $eval(selector, fn, ...args) {
    return this.evaluate(`function (selector, ...rest) {
      const e = document.querySelector(selector);
      if (!e) throw new Error('no element matches ' + selector);
      return (${fn})(e, ...rest);
    }`, selector, ...args);
  }

  $$eval(selector, fn, ...args) {
    return this.evaluate(`function (selector, ...rest) {
      return (${fn})([...document.querySelectorAll(selector)], ...rest);
    }`, selector, ...args);
  }

  async $(selector) {
    const aria = parseAria(selector);
    if (!aria) {
      const [found] = await this.driver.findElements(By.css(selector));
      return found ? new Element(this, found) : null;
    }
    const found = await this.driver.executeScript(`return (${candidates}).apply(null, arguments)`, aria.role);
    for (const element of found) {
      const name = await element.getAccessibleName().catch(() => null);
      if (aria.name === undefined || name === aria.name) return new Element(this, element);
    }
    return null;
  }

  async waitForSelector(selector, {timeout = this.timeout} = {}) {
    const end = Date.now() + timeout;
    for (;;) {
      const found = await this.$(selector).catch(() => null);
      if (found) return found;
      if (Date.now() > end) throw new Error(`waiting for ${selector} failed: ${timeout} ms passed`);
      await sleep(100);
    }
  }

  async waitForFunction(fn, {timeout = this.timeout} = {}, ...args) {
    const end = Date.now() + timeout;
    for (;;) {
      // A script may fail while a page loads.
      const value = await this.evaluate(fn, ...args).catch(() => undefined);
      if (value) return value;
      if (Date.now() > end) throw new Error(`waiting for a function failed: ${timeout} ms passed`);
      await sleep(50);
    }
  }

  // The viewport as a PNG, or the part clip names of it, at ratio 1.
  async screenshot({clip} = {}) {
    // WebKit's driver can take the last frame it showed, from before the
    // latest changes: two frames drawn first.
    await this.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const shot = decodePng(Buffer.from(await this.driver.takeScreenshot(), 'base64'));
    if (!clip) return encodePng(shot);
    const [x, y, width, height] = [clip.x, clip.y, clip.width, clip.height].map(Math.round);
    const data = Buffer.alloc(width * height * 4);
    for (let row = 0; row < height; row++) {
      shot.data.copy(data, row * width * 4, ((y + row) * shot.width + x) * 4, ((y + row) * shot.width + x + width) * 4);
    }
    return encodePng({width, height, data});
  }

  // MiniBrowser's window has a toolbar: it is sized until its viewport is
  // the one asked for.
  async setViewport({width, height, deviceScaleFactor = 1}) {
    if (deviceScaleFactor !== 1) throw new Error('the WebKit tests run at a device pixel ratio of 1 only');
    const window = this.driver.manage().window();
    let inner;
    for (let attempt = 0; attempt < 5; attempt++) {
      inner = await this.evaluate(() => [innerWidth, innerHeight, devicePixelRatio]);
      if (inner[0] === width && inner[1] === height) break;
      const outer = await window.getRect();
      await window.setRect({width: outer.width + width - inner[0], height: outer.height + height - inner[1]});
      await sleep(100);
    }
    if (inner[0] !== width || inner[1] !== height || inner[2] !== 1) {
      throw new Error(`MiniBrowser's viewport is ${inner[0]} x ${inner[1]} at ratio ${inner[2]}, not ${width} x ${height} at 1`);
    }
  }

  async cookies() {
    return this.driver.manage().getCookies();
  }

  async close() {
    await this.driver.quit();
  }
}

export class WebKitBrowser {
  constructor(driverProcess, port, patience) {
    this.driverProcess = driverProcess;
    // Listened for from the start: a process killed by a signal keeps no
    // exit code to tell afterwards that it has ended.
    this.exited = new Promise((resolve) => driverProcess.once('exit', resolve));
    this.port = port;
    this.patience = patience;
    this.pages = new Set();
  }

  // With waitForLoad false, goto and every script return without waiting
  // for the page to load, as for a page whose scripts are held back.
  async newPage({waitForLoad = true} = {}) {
    const driver = await new Builder()
      .usingServer(`http://127.0.0.1:${this.port}`)
      .withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': {binary: miniBrowser, args: ['--automation']},
        ...(waitForLoad ? {} : {pageLoadStrategy: 'none'}),
      })
      .build();
    await driver.manage().setTimeouts({script: 4 * this.patience, pageLoad: 4 * this.patience});
    const page = new WebKitPage(driver, this.patience);
    const close = page.close.bind(page);
    page.close = async () => {
      this.pages.delete(page);
      await close();
    };
    this.pages.add(page);
    return page;
  }

  async close() {
    for (const page of [...this.pages]) await page.close().catch(() => {});
    this.driverProcess.kill();
    await this.exited;
  }
}

// The driver on a free port. Another process may take the port between the
// probe and the driver's start (tests run side by side): the driver then
// fails to listen and ends, and is started again on another port.
export async function launchWebKit(patience) {
  if (!process.env.DISPLAY) throw new Error('MiniBrowser needs an X display: run the test under tests/desktop/session.sh');
  for (let attempt = 0; attempt < 5; attempt++) {
    const port = await freePort();
    const driverProcess = spawn(driverProgram, [`--port=${port}`], {stdio: ['ignore', 'ignore', 'inherit']});
    let ended = false;
    const failed = new Promise((_, reject) => driverProcess.on('error', reject));
    driverProcess.once('exit', () => { ended = true; });
    for (let i = 0; !ended; i++) {
      if (listens(driverProcess.pid, port)) return new WebKitBrowser(driverProcess, port, patience);
      if (i > 300) {
        driverProcess.kill();
        throw new Error(`${driverProgram} did not listen on port ${port}`);
      }
      await Promise.race([sleep(100), failed]);
    }
  }
  throw new Error(`${driverProgram} found no free port to listen on`);
}
