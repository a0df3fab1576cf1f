// A run of 100 tickets as the page plays it, without the waits for the
// display: the purchase worked out by the WebAssembly build, then each
// ticket's frame drawn into the canvases (the page's own modules, as the
// build left them before bundling them, in build/webmodules). Its floor
// puts the same changed pixels into the same canvases, prepared beforehand
// from the same seeded run, one rectangle per canvas that changed.
import { loadCore, Step } from "/modules/core.js";
import { takeWindow } from "/modules/layout.js";
import { Pictures } from "/modules/pictures.js";

// The window's markup as the page has it.
const markup = new DOMParser().parseFromString(await (await fetch("/index.html")).text(), "text/html");
const root = document.adoptNode(markup.getElementById("Stubwell"));
document.getElementById("Stubwell").replaceWith(root);
root.hidden = false;
root.classList.add("drawn");
const core = await loadCore();
const view = takeWindow(root, core.front.language);
const pictures = new Pictures(core, view.canvases);
const ratio = devicePixelRatio;
const sizes = view.canvases.map(({ area }) => ({
  width: Math.round(area.width * ratio), height: Math.round(area.height * ratio),
}));

// With ?sizes=WxH,WxH,WxH (the canvases' sizes in device pixels as the page
// has them), the time of the first drawing of the canvases at those sizes,
// as the page's start does it: the WebAssembly code has not run before.
const asked = new URLSearchParams(location.search).get("sizes");
if (asked) {
  core.startNewBox();
  const start = performance.now();
  pictures.resize(asked.split(",").map((size) => {
    const [width, height] = size.split("x").map(Number);
    return { width, height };
  }));
  globalThis.firstDraw = performance.now() - start;
}

function newBox(seed) {
  core.startNewBox();
  core.seed(seed, 0);
  pictures.resize(sizes);
}

// Every frame of the run: what the page does for it.
function subject(seed) {
  newBox(seed);
  const start = performance.now();
  core.buy(100, ".");
  let frames = 0;
  for (let step; (step = core.next()) !== Step.End;) {
    if (step === Step.Frame) {
      pictures.paint();
      frames++;
    }
  }
  return { time: performance.now() - start, frames };
}

// The pixels of each canvas that each frame changes, as the WebAssembly
// build draws them at the canvases' sizes.
function changes(seed) {
  newBox(seed);
  const m = core.module;
  const bytes = (area) => {
    const { width, height } = sizes[area];
    const at = m._stubwell_picture(area, width, height);
    return m.HEAPU8.slice(at, at + width * height * 4);
  };
  let previous = sizes.map((_, area) => bytes(area));
  const frames = [];
  core.buy(100, ".");
  for (let step; (step = core.next()) !== Step.End;) {
    if (step !== Step.Frame)
      continue;
    const current = sizes.map((_, area) => bytes(area));
    frames.push(current.flatMap((now, area) => {
      const { width, height } = sizes[area];
      let left = width, top = height, right = -1, bottom = -1;
      const before = new Uint32Array(previous[area].buffer), after = new Uint32Array(now.buffer);
      for (let y = 0; y < height; y++) {
        for (let x = 0; x < width; x++) {
          if (before[y * width + x] !== after[y * width + x]) {
            left = Math.min(left, x); right = Math.max(right, x);
            top = Math.min(top, y); bottom = Math.max(bottom, y);
          }
        }
      }
      if (right < 0)
        return [];
      const image = new ImageData(right - left + 1, bottom - top + 1);
      for (let y = top; y <= bottom; y++)
        image.data.set(now.subarray((y * width + left) * 4, (y * width + right + 1) * 4), (y - top) * image.width * 4);
      return [{ area, image, left, top }];
    }));
    previous = current;
  }
  return frames;
}

function floor(frames, seed) {
  newBox(seed);
  const contexts = view.canvases.map(({ canvas }) => canvas.getContext("2d"));
  const start = performance.now();
  for (const frame of frames) {
    for (const { area, image, left, top } of frame)
      contexts[area].putImageData(image, left, top);
  }
  return { time: performance.now() - start, frames: frames.length };
}

// One iteration: the subject and its floor on the same seeded run, each
// several times in an order that alternates; the ratio of their best times
// per ticket. Other work on the machine only ever adds time, so the best of
// a few is the work itself.
globalThis.benchRun = (iteration, tries = 5) => {
  const seed = 1000 + iteration;
  const frames = changes(seed);
  const best = { subject: Infinity, floor: Infinity };
  let count = 0;
  for (let t = 0; t < tries; t++) {
    for (const which of (iteration + t) % 2 ? ["floor", "subject"] : ["subject", "floor"]) {
      const timed = which === "subject" ? subject(seed) : floor(frames, seed);
      best[which] = Math.min(best[which], timed.time / timed.frames);
      count = timed.frames;
    }
  }
  return {
    subject: best.subject,
    floor: best.floor,
    frames: count,
    changed: frames.flat().reduce((sum, c) => sum + c.image.width * c.image.height, 0) / frames.length,
  };
};
document.documentElement.dataset.state = "ready";
