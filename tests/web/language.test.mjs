// The page in the language the browser prefers, or the one its address
// names: the language shown, its texts read from po/ (the English run of the
// same seed translated entry by entry), its decimal mark, its amounts, its
// access keys, its notices and the message that ends the program.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {after, before, test} from 'node:test';
import puppeteer from 'puppeteer-core';
import {
  aria, axNode, buyByKeyboard, chromiumArgs, flatten, newTab, open, pageRoot, patience, serve, spokenText, waitForState,
} from './harness.mjs';
import {readPo} from './catalogues.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

const catalogues = {fr: readPo('fr'), es: readPo('es'), de: readPo('de')};
const mark = {en: '.', fr: ',', es: ',', de: ','};

function tr(code, english) {
  if (code === 'en') return english;
  const forms = catalogues[code].get(english);
  assert.ok(forms?.[0], `${code}.po has no ${JSON.stringify(english)}`);
  return forms[0];
}

const escape = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// A text the English page showed, as the catalogue of code writes it: the
// entry whose id it is, or whose id it fits with figures in its places, the
// figures written with the language's decimal mark.
function translate(code, english) {
  // An amount ("$150", "$-60"), as the language's amount message writes it.
  const amount = /^\$(-?\d+)$/.exec(english);
  if (amount) return tr(code, '$%1$d').replace('%1$d', amount[1]);
  if (!/[A-Za-z]/.test(english)) return english.replaceAll('.', mark[code]);
  if (code !== 'en' && catalogues[code].has(english)) return tr(code, english);
  const decimal = (figure) => (/^[\d.]+$/.test(figure) ? figure.replaceAll('.', mark[code]) : figure);
  for (const [id, forms] of code === 'en' ? [] : catalogues[code]) {
    const places = [];
    const pattern = id.split(/(%\d\$[ds])/).map((piece) => {
      const place = /^%(\d)\$([ds])$/.exec(piece);
      if (!place) return escape(piece);
      places.push(Number(place[1]));
      return place[2] === 'd' ? '(\\d+)' : '(.+?)';
    }).join('');
    const found = new RegExp(`^${pattern}$`).exec(english);
    if (!found) continue;
    const args = {};
    places.forEach((n, i) => { args[n] = decimal(found[i + 1]); });
    return forms[0].replace(/%(\d)\$[ds]/g, (_, n) => args[n]);
  }
  return english;
}

// One browser per preferred list of languages: --accept-lang is what
// navigator.languages reads.
const browsers = new Map();
let server;
before(async () => {
  server = await serve();
});
after(async () => {
  for (const browser of browsers.values()) await browser.close();
  await server?.close();
});

async function preferring(languages) {
  if (!browsers.has(languages)) {
    const args = chromiumArgs.filter((a) => !a.startsWith('--lang='));
    browsers.set(languages, await puppeteer.launch({
      executablePath: process.env.STUBWELL_CHROMIUM ?? '/usr/bin/chromium',
      headless: true,
      args: [...args, `--lang=${languages.split(',')[0]}`, `--accept-lang=${languages}`],
      defaultViewport: null,
      protocolTimeout: 4 * patience,
    }));
  }
  return browsers.get(languages);
}

async function withPage(languages, query, body) {
  const page = await newTab(await preferring(languages));
  try {
    await open(page, server.url + query);
    return await body(page);
  } finally {
    await page.close();
  }
}

const labelTexts = (page) => page.$$eval('.label', (all) => Object.fromEntries(all.map((e) => [e.id, e.textContent])));

// Three tickets of a seeded box, bought from the keyboard.
async function buyThree(page) {
  await page.evaluate(() => globalThis.stubwellSeed(0, 8));
  await page.focus('input[type=range]');
  for (const key of ['Home', 'ArrowRight', 'ArrowRight']) await page.keyboard.press(key);
  await page.focus('#B_Buy');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.documentElement.dataset.state === 'ready' &&
    Number.parseInt(document.getElementById('L_Sold').innerText, 10) === 3, {timeout: patience});
}

const accessKey = (caption) => caption[caption.indexOf('&') + 1].toLowerCase();

// The languages preferred, the address's query, the language to show.
const cases = [
  ['en-US,en', '?lang=fr', 'fr'],
  ['es-ES,es', '', 'es'],
  ['it-IT,it,de-DE,de', '', 'de'],
  ['es-ES,es', '?lang=DE', 'de'],
  ['en-US,en', '?lang=xx', 'en'],
  ['es-ES,es', '?lang=', 'es'],
  ['fr-CA,fr', '?lang=en', 'en'],
  ['en-US,en', '', 'en'],
];

for (const [languages, query, shown] of cases) {
  test(`preferring ${languages} with "${query}" the page speaks ${shown}`, () => withPage(languages, query, async (page) => {
    assert.equal(await page.evaluate(() => document.documentElement.lang), shown);
    // A document's title reads with its runs of spaces collapsed.
    assert.equal(await page.title(), tr(shown, 'Stubwell Prize.  A pull-tab demonstration by Quarnby.').replace(/ +/g, ' '));
    const bar = await axNode(page, await page.waitForSelector('input[type=range]'));
    assert.equal(bar.name, tr(shown, 'Tickets to buy'));
    assert.equal(bar.description, tr(shown, 'How many tickets the Buy button buys, 1 to 100'));
    // Nothing is kept for the next visit.
    assert.deepEqual(await page.evaluate(() => [localStorage.length, sessionStorage.length, document.cookie]), [0, 0, '']);
  }));
}

// A purchase, a reset and the farewell by the language's keys, against the
// English page playing the same seed.
for (const [languages, query, shown] of [['en-US,en', '?lang=fr', 'fr'], ['es-ES,es', '', 'es'], ['en-US,en', '', 'en']]) {
  test(`a purchase, its reset and the farewell in ${shown}`, async () => {
    const english = await withPage(languages, '?lang=en', async (page) => {
      await buyThree(page);
      return labelTexts(page);
    });
    await withPage(languages, query, async (page) => {
      await buyThree(page);
      const texts = await labelTexts(page);
      for (const [id, text] of Object.entries(english)) {
        assert.equal(texts[id], translate(shown, text), `${id}: the English page says ${JSON.stringify(text)}`);
      }
      assert.ok(Object.values(texts).some((t) => t.includes(mark[shown]) && !/[A-Za-z]/.test(t)), 'no figure with a decimal mark');

      await page.keyboard.press(accessKey(tr(shown, '&Reset')));
      await page.waitForFunction(() => document.getElementById('L_Sold').innerText === '000');

      await page.focus('input[type=range]');
      await page.keyboard.press(accessKey(tr(shown, '&Bye!')));
      await waitForState(page, 'notice');
      const dialog = await axNode(page, await page.waitForSelector(aria('dialog', tr(shown, 'Information'))));
      assert.deepEqual(flatten(dialog).filter((n) => n.role === 'button').map((n) => n.name), [tr(shown, 'OK')]);
      const said = await page.$eval('#notice-text', (e) => e.innerText);
      assert.equal(said, tr(shown, 'Thank you for playing!  If you like this program or have suggestions for future programs or ' +
        'articles, please email me at quarnby@example.com'));
      await page.keyboard.press('Enter');
      await waitForState(page, 'ended');
      const ended = tr(shown, 'Stubwell Prize has ended. Reload the page to start a new box.');
      const again = tr(shown, 'Start a new box');
      assert.equal(await page.$eval('#ended', (e) => e.textContent), `${ended} ${again}`);
      assert.ok(await page.$(aria('button', again)), `no button ${again}`);
    });
  });
}

// A seeded box whose first ticket wins $5: the outcome names the prize and
// the profit is negative. Every amount shows, and reads aloud, as the
// language writes amounts, no-break space included.
const nbsp = '\u00A0';
const winningFirst = {
  fr: {Label2: `Vous avez gagné 5${nbsp}$`, L_Income: `1${nbsp}$`, L_Prizes: `5${nbsp}$`, L_Profit: `-4${nbsp}$`,
    poster: `100${nbsp}$${nbsp}: 1 billet`},
  de: {Label2: `Gewonnen: 5${nbsp}$`, L_Income: `1${nbsp}$`, L_Prizes: `5${nbsp}$`, L_Profit: `-4${nbsp}$`,
    poster: `100${nbsp}$: 1 Los`},
  es: {Label2: 'Ganaste $5', L_Income: '$1', L_Prizes: '$5', L_Profit: '$-4', poster: '$100: 1 boleto'},
};
for (const [code, expected] of Object.entries(winningFirst)) {
  test(`amounts in ${code}, shown and read aloud`, () => withPage('en-US,en', `?lang=${code}`, async (page) => {
    await page.evaluate(() => globalThis.stubwellSeed(0, 27));
    await page.focus('input[type=range]');
    await page.keyboard.press('Home');
    await page.focus('#B_Buy');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready' &&
      document.getElementById('L_Sold').innerText === '1', {timeout: patience});
    for (const id of ['Label2', 'L_Income', 'L_Prizes', 'L_Profit']) {
      const label = await page.$(`#${id}`);
      assert.equal(await label.evaluate((e) => e.textContent), expected[id], id);
      assert.equal(spokenText(await axNode(page, label)), expected[id], `${id} as read aloud`);
    }
    const announced = await page.$eval('#announcer', (e) => e.textContent);
    assert.ok(announced.startsWith(expected.Label2), `the announcement: ${announced}`);
    const poster = await axNode(page, await page.$('#Image1'));
    assert.ok(poster.description.includes(expected.poster), `the poster: ${poster.description}`);
    assert.equal(await page.$eval('#Image1', (e) => new URL(e.src).pathname.split('/').pop()), `payout-${code}.png`);
  }));
}

// boot.js's own messages, which show when nothing else can load, in the
// language chosen as the page chooses it.
const failures = [
  {
    languages: 'en-US,en', query: '?lang=de', shown: 'de',
    english: 'Stubwell Prize could not be loaded. Check the connection and reload the page.',
    answer: (file) => (/\.wasm(\.gz)?$/.test(file) ? 404 : undefined),
  },
  {
    languages: 'en-US,en', query: '?lang=fr', shown: 'fr',
    english: 'Stubwell Prize needs WebAssembly, which this browser does not have or has turned off.',
    prepare: (page) => page.evaluateOnNewDocument(() => {
      delete globalThis.WebAssembly;
    }),
  },
  {
    languages: 'es-ES,es', query: '', shown: 'es', file: true,
    english: 'Opened from disk, this page cannot load its other files, which browsers allow only to a page that a web ' +
      'server sends. Open stubwell-prize.html instead, in the same folder: it holds the whole of Stubwell Prize in one file.',
  },
];

for (const failure of failures) {
  test(`boot's message in ${failure.shown}: ${failure.english.slice(0, 40)}…`, async () => {
    const failing = await serve({answer: failure.answer});
    const page = await newTab(await preferring(failure.languages));
    try {
      await failure.prepare?.(page);
      const url = failure.file ? pathToFileURL(path.join(pageRoot, 'index.html')).href : failing.url;
      await page.goto(url + failure.query, {waitUntil: 'load'});
      await waitForState(page, 'failed');
      assert.equal(await page.$eval('#message', (e) => e.textContent), tr(failure.shown, failure.english));
      assert.equal(await page.evaluate(() => document.documentElement.lang), failure.shown);
    } finally {
      await page.close();
      await failing.close();
    }
  });
}

// As in the window, a translated statistic's caption ends where the English
// one ends, next to its figures.
test('the statistics\' captions end where the English ones end', async () => {
  const rightEdges = (page) => page.$$eval('.label', (all) => Object.fromEntries(all
    .filter((e) => /[A-Za-z]/.test(e.textContent) && !e.classList.contains('outcome'))
    .map((e) => [e.id, e.getBoundingClientRect().right])));
  const english = await withPage('en-US,en', '', rightEdges);
  const statistics = await withPage('en-US,en', '', (page) => page.$$eval('[role=definition][aria-labelledby]',
    (all) => all.map((e) => e.getAttribute('aria-labelledby').split(' ')).filter((ids) => ids.length === 2).map(([c]) => c)));
  assert.ok(statistics.length > 0, 'no statistic with a caption');
  for (const code of ['fr', 'es', 'de']) {
    const shown = await withPage('en-US,en', `?lang=${code}`, rightEdges);
    for (const id of statistics) {
      assert.ok(Math.abs(shown[id] - english[id]) <= 1, `${code} ${id} ends at ${shown[id]}, the English at ${english[id]}`);
    }
  }
});

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

async function violations(page) {
  await page.evaluate(axeSource);
  const result = await page.evaluate(() => globalThis.axe.run(document, {
    runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa']},
  }));
  return result.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
}

// A whole box in German, the longest of the languages, by keyboard: both
// notices in German, and no WCAG fault along the way.
test('a whole box by keyboard in German, with both notices and no accessibility fault', () =>
  withPage('de-DE,de', '', async (page) => {
    assert.deepEqual(await violations(page), [], 'a new box');
    await page.evaluate(() => globalThis.stubwellSeed(0, 8));
    await page.focus('input[type=range]');
    await page.keyboard.press('Home');
    for (let i = 0; i < 49; i++) await page.keyboard.press('PageUp');
    await page.keyboard.press('ArrowRight');
    const notices = [];
    let audited = false;
    for (const left of [300, 200, 100, 0]) {
      notices.push(...await buyByKeyboard(page, left, async () => {
        if (!audited) assert.deepEqual(await violations(page), [], 'a notice open');
        audited = true;
      }));
    }
    const lastWinner = catalogues.de.get('There are %1$d tickets remaining, but NO more winning tickets!')
      .map((form) => new RegExp(`^${escape(form).replace('%1\\$d', '\\d+')}$`));
    const soldOut = tr('de', 'Sorry --- sold out!  Press RESET to open up a new can of worms ... I mean box of tickets.');
    assert.equal(notices.length, 2, JSON.stringify(notices));
    assert.ok(lastWinner.some((form) => form.test(notices[0])), `the first notice: ${notices[0]}`);
    assert.equal(notices[1], soldOut);
    assert.deepEqual(await violations(page), [], 'a sold-out box');

    await page.keyboard.press(accessKey(tr('de', '&Bye!')));
    await waitForState(page, 'notice');
    await page.keyboard.press('Enter');
    await waitForState(page, 'ended');
    assert.deepEqual(await violations(page), [], 'after the farewell');
  }));

// The pictures with words in the language shown: the poster and the logo as
// their own files, and the empty graphs' "Games" drawn into the graphs.
test('with ?lang=de the page loads the German poster and logo and draws "Games" in German', async () => {
  const browser = await preferring('en-US,en');
  const pixelsOf = (page) => page.evaluate(() => {
    const read = (source) => {
      const canvas = source instanceof HTMLCanvasElement ? source : Object.assign(document.createElement('canvas'),
        {width: source.naturalWidth, height: source.naturalHeight});
      if (canvas !== source) canvas.getContext('2d').drawImage(source, 0, 0);
      const {width, height} = canvas;
      return {width, height, data: Array.from(canvas.getContext('2d').getImageData(0, 0, width, height).data)};
    };
    return Object.fromEntries(['Image1', 'Image2', 'WinnersGraph', 'ProfitGraph']
      .map((id) => [id, read(document.getElementById(id))]));
  });
  const visit = async (query) => {
    const page = await newTab(browser);
    const requested = [];
    page.on('request', (request) => requested.push(new URL(request.url()).pathname.split('/').pop()));
    try {
      await open(page, server.url + query);
      const files = await page.$$eval('#Image1, #Image2', (all) => all.map((e) =>
        ({file: new URL(e.currentSrc).pathname.split('/').pop(), complete: e.complete, width: e.naturalWidth})));
      return {requested, files, pixels: await pixelsOf(page)};
    } finally {
      await page.close();
    }
  };
  const english = await visit('?lang=en');
  const german = await visit('?lang=de');
  assert.deepEqual(english.files, [{file: 'payout.png', complete: true, width: 189}, {file: 'logo.png', complete: true, width: 323}]);
  assert.deepEqual(german.files, [{file: 'payout-de.png', complete: true, width: 189}, {file: 'logo-de.png', complete: true, width: 323}]);
  assert.ok(!german.requested.some((file) => /^(payout|logo)(-\w+)?\.png$/.test(file) && !file.endsWith('-de.png')),
    `pictures of another language requested: ${german.requested}`);

  // Where the German pixels differ from the English ones.
  const differences = (id) => {
    const a = english.pixels[id], b = german.pixels[id];
    assert.deepEqual([a.width, a.height], [b.width, b.height], id);
    let box = null;
    for (let i = 0; i < a.data.length; i += 4) {
      if (a.data[i] === b.data[i] && a.data[i + 1] === b.data[i + 1] && a.data[i + 2] === b.data[i + 2]) continue;
      const x = (i / 4) % a.width, y = Math.floor(i / 4 / a.width);
      box = box ? {left: Math.min(box.left, x), top: Math.min(box.top, y), right: Math.max(box.right, x), bottom: Math.max(box.bottom, y)}
        : {left: x, top: y, right: x, bottom: y};
    }
    return box;
  };
  // The poster's banner heading and the logo's strapline are German.
  const poster = differences('Image1');
  assert.ok(poster && poster.top <= 86 && poster.bottom >= 67, `the poster's heading is not German: ${JSON.stringify(poster)}`);
  const logo = differences('Image2');
  assert.ok(logo && logo.left >= 114 && logo.top >= 76 && logo.bottom <= 99, `the logo's strapline: ${JSON.stringify(logo)}`);
  // In each graph only the word under the axis, drawn from x 200 on the
  // bottom row of texts, differs.
  for (const id of ['WinnersGraph', 'ProfitGraph']) {
    const box = differences(id);
    assert.ok(box && box.left >= 200 && box.right < 380 && box.top >= 80, `${id}: ${JSON.stringify(box)}`);
  }
});
