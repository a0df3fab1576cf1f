// How large the window shows: at the client area's own size, at scale 1; on
// a large screen, filling it with its proportions kept. A phone held upright
// is upright.test.mjs's.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {inNewTab, servedForFile} from './harness.mjs';

const running = servedForFile();

// Where the client area lies, and what of the page is visible.
async function measure(viewport) {
  return inNewTab(running, (page) => page.evaluate(() => {
    const r = document.getElementById('Stubwell').getBoundingClientRect();
    const v = window.visualViewport;
    return {
      left: r.left, top: r.top, width: r.width, height: r.height,
      visible: {left: v.offsetLeft, top: v.offsetTop, width: v.width, height: v.height, scale: v.scale},
      scrolls: document.documentElement.scrollWidth > window.innerWidth ||
        document.documentElement.scrollHeight > window.innerHeight,
    };
  }), viewport);
}

function assertInside(area, visible) {
  const slack = 0.5;
  assert.ok(area.left >= visible.left - slack && area.top >= visible.top - slack &&
    area.left + area.width <= visible.left + visible.width + slack &&
    area.top + area.height <= visible.top + visible.height + slack,
  `the window ${JSON.stringify(area)} is not all within the visible ${JSON.stringify(visible)}`);
}

test('at 787 x 570 the window shows at scale 1', async () => {
  const m = await measure({width: 787, height: 570});
  assert.deepEqual([m.left, m.top, m.width, m.height], [0, 0, 787, 570]);
  assert.equal(m.scrolls, false);
});

test('at 1920 x 1080 the window fills the height with its proportions kept', async () => {
  const m = await measure({width: 1920, height: 1080});
  const scale = m.height / 570;
  assert.ok(Math.abs(scale - 1080 / 570) < 0.01, `scale ${scale}`);
  assert.ok(Math.abs(m.width / 787 - scale) < 0.01, `${m.width} x ${m.height} is not 787 x 570 scaled alike`);
  assertInside(m, m.visible);
  assert.equal(m.scrolls, false);
});
