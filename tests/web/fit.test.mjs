// Every language's texts fit the page as the English ones do. Each text is
// put at its widest into the element that shows it (the longest remark,
// Buy's caption at its widest count, the odds with the most digits a box can
// show, the amounts with the most digits and the sign), measured with the browser's own layout, and checked against the
// English text of the same item: no translated text may leave its room, be
// covered or cover another item more than the English one does. The English
// texts that already touch something (Label1's last row lies under the track
// bar) stay as they are, and a translation may do the same in the same rows.
// The notices are opened for real and must show all their text.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {buyByKeyboard, launch, newTab, open, patience, serve, waitForState} from './harness.mjs';
import {idsFrom, readPo} from './catalogues.mjs';

const codes = ['en', 'fr', 'es', 'de'];
const catalogues = Object.fromEntries(codes.slice(1).map((code) => [code, readPo(code)]));
const mark = {en: '.', fr: ',', es: ',', de: ','};

// The text of id in code, the form of a plural chosen by count.
function tr(code, id, count = 1) {
  if (code === 'en') return id;
  const forms = catalogues[code].get(id);
  assert.ok(forms?.[0], `${code}.po has no ${JSON.stringify(id)}`);
  const plural = {fr: count > 1 ? 1 : 0, es: count !== 1 ? 1 : 0, de: count !== 1 ? 1 : 0}[code];
  return forms[Math.min(plural, forms.length - 1)];
}

const soldOut = 'Sorry --- sold out!  Press RESET to open up a new can of worms ... I mean box of tickets.';
const remarks = idsFrom('core/purchase.h').filter((id) => id !== soldOut);

// What each display can show at its widest, in code: words where a box
// shows words, else the figures with the most digits.
function displayTexts(code, id) {
  if (id === 'Label2') {
    // $100 is the top prize.
    return ["Ok, let's go!!", ...remarks].map((r) => tr(code, r))
      .concat(tr(code, 'You won $%1$d').replace('%1$d', '100'));
  }
  // The most a box takes in and pays out, and the lowest profit it reaches,
  // every winner sold first, as the language writes amounts.
  const amount = {L_Income: 400, L_Prizes: 360, L_Profit: 86 - 360}[id];
  if (amount !== undefined) return [tr(code, '$%1$d').replace('%1$d', String(amount))];
  // 317 tickets left with 3 winners among them: the longest ratio.
  if (id === 'L_Odds') return [tr(code, 'Good'), tr(code, ' 1 in %1$s').replace('%1$s', `105${mark[code]}67`)];
  // One ticket sold with the top prize on it pays out the most and loses
  // the most; every other share is 100% at most.
  const percent = {L_Prizes_Percent: '10000', L_Profit_Percent: '-9900'}[id] ?? '100';
  if (id.endsWith('_Percent')) return [tr(code, 'Hello'), `${percent}${mark[code]}00%`];
  return [];
}

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// Where the text of an element lies, whole pixels outward, in the window's
// client area.
function measureIn(page) {
  return page.evaluate(() => {
    globalThis.stubwellTextRect = (e) => {
      const origin = document.getElementById('Stubwell').getBoundingClientRect();
      const range = document.createRange();
      range.selectNodeContents(e);
      const r = range.getBoundingClientRect();
      const box = e.getBoundingClientRect();
      // Across: the text's advance; down: its element's rows.
      return {
        left: Math.floor(r.left - origin.left), right: Math.ceil(r.right - origin.left),
        top: Math.round(box.top - origin.top), bottom: Math.round(box.bottom - origin.top),
      };
    };
    globalThis.stubwellArea = (e) => {
      const origin = document.getElementById('Stubwell').getBoundingClientRect();
      const r = e.getBoundingClientRect();
      return {
        left: Math.round(r.left - origin.left), right: Math.round(r.right - origin.left),
        top: Math.round(r.top - origin.top), bottom: Math.round(r.bottom - origin.top),
      };
    };
  });
}

const width = (r) => r.right - r.left;

// The page in code, every item's widest text and place.
async function measure(code) {
  const page = await newTab(browser);
  try {
    await open(page, `${server.url}?lang=${code}`);
    await page.evaluate(() => document.fonts.ready);
    await measureIn(page);
    const client = await page.evaluate(() => {
      const r = document.getElementById('Stubwell').getBoundingClientRect();
      return {left: 0, top: 0, right: Math.round(r.width), bottom: Math.round(r.height)};
    });
    const items = {};
    const candidates = Object.fromEntries(['Label2', 'L_Income', 'L_Prizes', 'L_Profit', 'L_Odds', 'L_Odds_Percent', 'L_Sold_Percent',
      'L_Remaining_Percent', 'L_Prizes_Percent', 'L_Profit_Percent', 'L_Winners_Percent', 'L_WinRem_Percent']
      .map((id) => [id, displayTexts(code, id)]));
    const labels = await page.evaluate((candidates) => [...document.querySelectorAll('#Stubwell > .label')].map((e) => {
      const area = globalThis.stubwellArea(e);
      const shown = e.textContent;
      let widest = null;
      for (const text of candidates[e.id] ?? (/[A-Za-z]/.test(shown) && !e.getAttribute('role') ? [shown] : [])) {
        e.textContent = text;
        const rect = globalThis.stubwellTextRect(e);
        if (!widest || rect.right - rect.left > widest.rect.right - widest.rect.left) widest = {text, rect};
      }
      e.textContent = shown;
      return {id: e.id, area, widest, outcome: e.classList.contains('outcome')};
    }), candidates);
    for (const {id, area, widest, outcome} of labels) {
      if (!widest) continue;
      // A graph's caption runs above its graph; the outcome line keeps its
      // own width; every other label takes the width of its text.
      items[id] = {text: widest.rect, widest: widest.text, area: outcome ? area : widest.rect,
        room: outcome ? area : client};
    }
    const canvases = await page.$$eval('#Stubwell > canvas', (all) => all.map((e) => globalThis.stubwellArea(e)));
    for (const id of ['Label13', 'Label14']) {
      const below = items[id].area.bottom;
      const graph = canvases.find((c) => c.top >= below && c.top - below < 30);
      assert.ok(graph, `no graph under ${id}`);
      items[id].room = {...client, left: graph.left, right: graph.right};
    }

    // Buy's caption at 1, 2 and 100 tickets: the singular, the plural and
    // the most digits.
    const captions = [];
    await page.focus('input[type=range]');
    for (const key of ['Home', 'ArrowRight', 'End']) {
      const before = await page.$eval('#B_Buy .caption', (e) => e.textContent);
      await page.keyboard.press(key);
      await page.waitForFunction((b) => document.querySelector('#B_Buy .caption').textContent !== b ||
        document.querySelector('input[type=range]').value === '1', {timeout: patience}, before);
      captions.push(await page.$eval('#B_Buy .caption', (e) => ({text: e.textContent, rect: globalThis.stubwellTextRect(e)})));
    }
    const buy = captions.reduce((a, b) => (width(b.rect) > width(a.rect) ? b : a));
    for (const id of ['B_Buy', 'B_Reset', 'B_Close']) {
      const area = await page.$eval(`#${id}`, (e) => globalThis.stubwellArea(e));
      const caption = id === 'B_Buy' ? buy
        : await page.$eval(`#${id} .caption`, (e) => ({text: e.textContent, rect: globalThis.stubwellTextRect(e)}));
      items[`${id} caption`] = {text: caption.rect, widest: caption.text,
        room: {left: area.left + 3, right: area.right - 3, top: area.top, bottom: area.bottom}};
      items[id] = {area};
    }
    const others = await page.$$eval('#Stubwell > img, #Stubwell > canvas, #Stubwell > input',
      (all) => all.map((e) => [e.id, globalThis.stubwellArea(e)]));
    for (const [id, area] of others) items[id] = {area};

    // The notices, opened as a whole box bought from the keyboard opens
    // them, and the farewell.
    const notices = [];
    const check = () => page.evaluate(() => {
      const dialog = document.getElementById('notice');
      const body = document.getElementById('notice-text'), ok = document.getElementById('notice-ok');
      const r = dialog.getBoundingClientRect();
      const fault = [];
      if (body.scrollWidth > body.clientWidth || body.scrollHeight > body.clientHeight) fault.push('its text overflows');
      if (ok.scrollWidth > ok.clientWidth) fault.push(`"${ok.textContent}" overflows its button`);
      if (r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight) fault.push('it leaves the page');
      return fault.length ? `the notice "${body.textContent}": ${fault.join(', ')}` : '';
    });
    await page.evaluate(() => globalThis.stubwellSeed(0, 8));
    for (const left of [300, 200, 100, 0]) await buyByKeyboard(page, left, async () => notices.push(await check()));
    await page.focus('#B_Close');
    await page.keyboard.press('Enter');
    await waitForState(page, 'notice');
    notices.push(await check());
    const seen = notices.length;
    assert.equal(seen, 3, 'a whole box shows two notices, and the farewell one');
    return {items, notices: notices.filter(Boolean)};
  } finally {
    await page.close();
  }
}

const overflow = (text, room) => Math.max(0, room.left - text.left, text.right - room.right, room.top - text.top,
  text.bottom - room.bottom);

function intersection(a, b) {
  const r = {left: Math.max(a.left, b.left), right: Math.min(a.right, b.right),
    top: Math.max(a.top, b.top), bottom: Math.min(a.bottom, b.bottom)};
  return r.left < r.right && r.top < r.bottom ? r : null;
}

// What is wrong with a translated text that meets another item, judged by
// what the English text does there. Rows the English loses along its whole
// length may be lost by any translation along its own.
function collision(translated, translatedOther, english, englishOther) {
  const now = intersection(translated, translatedOther);
  if (!now) return '';
  const before = intersection(english, englishOther);
  if (!before) return 'meets it where the English does not';
  if (now.top < before.top || now.bottom > before.bottom) return `meets it in rows ${now.top} to ${now.bottom}`;
  if (width(before) < width(english) && width(now) > width(before) + 1) {
    return `meets it over ${width(now)} px, the English over ${width(before)}`;
  }
  return '';
}

let english;
test('the English page, measured', async () => {
  english = await measure('en');
  assert.ok(Object.keys(english.items).length > 30);
  assert.deepEqual(english.notices, []);
});

for (const code of codes.slice(1)) {
  test(`every text fits in ${code} as in English`, async () => {
    assert.ok(english, 'the English page was not measured');
    const {items, notices} = await measure(code);
    const faults = [...notices];
    for (const [id, item] of Object.entries(items)) {
      if (!item.text) continue;
      const en = english.items[id];
      console.log(`${id.padEnd(20)} ${code} ${String(width(item.text)).padStart(4)} px (English ${String(width(en.text)).padStart(4)}), ` +
        `room ${item.room.left} to ${item.room.right}, ends at ${item.text.right}: ${item.widest}`);
      const over = overflow(item.text, item.room);
      if (over > overflow(en.text, en.room) + 1) faults.push(`${id} "${item.widest}" reaches ${over} px out of its room`);
      for (const [otherId, other] of Object.entries(items)) {
        if (otherId === id || !other.area || id.startsWith(`${otherId} `)) continue;
        const fault = collision(item.text, other.area, en.text, english.items[otherId].area);
        if (fault) faults.push(`${id} "${item.widest}" ${fault} (${otherId})`);
      }
    }
    assert.deepEqual(faults, []);
  });
}

// The player's side's texts within the rooms its layout gives them, in
// every language: at one ticket and two (the plural), at 20 and at 100,
// where a share reads "under 0.01%", and after a sale there.
test('the player\'s side\'s texts stay within their rooms in every language', async () => {
  const faults = [];
  for (const code of codes) {
    const page = await newTab(browser);
    try {
      await page.goto(`${server.url}?lang=${code}#players`);
      await page.waitForFunction(() => document.getElementById('players')?.open &&
        document.getElementById('AheadExact').textContent !== '', {timeout: patience});
      const over = () => page.evaluate(() => [...document.querySelectorAll('#players-view [data-room]')].map((e) => {
        const range = document.createRange();
        range.selectNodeContents(e);
        return {id: e.id || e.className, text: e.textContent, width: range.getBoundingClientRect().width, room: Number(e.dataset.room)};
      }).filter((m) => m.width > m.room).map((m) => `${m.id} "${m.text}" is ${m.width.toFixed(1)} px in ${m.room}`));
      await page.focus('#PlayerTrackBar');
      for (const key of ['Home', 'ArrowRight', 'PageUp', 'End']) {
        await page.keyboard.press(key);
        if (key === 'PageUp') for (let i = 0; i < 8; i++) await page.keyboard.press('PageUp');
        faults.push(...(await over()).map((fault) => `${code}: ${fault}`));
      }
      await page.focus('#SellBoxes');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => !document.getElementById('SellBoxes').hasAttribute('aria-busy'), {timeout: patience});
      faults.push(...(await over()).map((fault) => `${code}: ${fault}`));
    } finally {
      await page.close();
    }
  }
  assert.deepEqual(faults, []);
});
