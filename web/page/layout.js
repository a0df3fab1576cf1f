// Takes over the window's client area that the build wrote into the page
// (web/tools/windowmarkup.py), which shows before the page's script and the
// WebAssembly have come: first in the page's language, with its texts placed
// (window.js), then, from the layout the desktop window uses, with what
// screen readers get in that language (main.js).
import { element, ThumbWidth, ThumbHeight, TrackInset } from "./dom.js";

export { ThumbWidth, ThumbHeight, TrackInset };

// A caption with & before the underlined letter, as the window shows it.
function setCaption(button, caption) {
  const label = button.querySelector(".caption");
  label.replaceChildren();
  const at = caption.indexOf("&");
  if (at < 0) {
    label.textContent = caption;
  } else {
    label.append(caption.slice(0, at));
    const key = element("u", {}, label);
    key.textContent = caption[at + 1];
    label.append(caption.slice(at + 2));
  }
  centreContent(button);
}

// The space between a button's glyph and its caption (page.css has it too).
const GlyphGap = 4;

// A button's glyph and caption side by side, centred as the window centres
// them: from a whole pixel, the odd pixel to the right, and as far out on
// the left as on the right when they are wider than the button. From inside
// the button's one-pixel border.
function centreContent(button) {
  contentMargin(button)();
}

// Measures first and returns what sets the margin, so that several buttons
// are measured in one layout. The glyph is as wide as its markup says.
function contentMargin(button) {
  const glyph = button.querySelector(".glyph"), caption = button.querySelector(".caption");
  const content = glyph.width + GlyphGap + caption.offsetWidth;
  const margin = Math.trunc((button.offsetWidth - content) / 2) - 1 + "px";
  return () => { glyph.style.marginLeft = margin; };
}

// The texts sit on lines of no height ("line-height: 0"), whose baseline each
// engine places by its own rounding of the face's metrics: it is measured,
// once the face has loaded, and each text's padding brings its baseline down
// to the window's, which the build worked out.
function placeText(e, baselines) {
  e.style.paddingTop = Math.max(0, Number(e.dataset.baseline) - baselines.get(Number(e.dataset.size))) + "px";
}

// The distance from the top of a line of no height to its baseline, for each
// size of the face, as this engine lays it out: probes are added, and
// measured once everything else has been, in the same layout.
function baselineProbes(sizes) {
  return sizes.map((size) => {
    const line = element("div", { "aria-hidden": "true" }, document.body);
    line.style.cssText = "position: absolute; left: 0; top: 0; visibility: hidden; white-space: pre;" +
      `line-height: 0; font-size: ${size}px`;
    line.textContent = "x";
    const mark = element("span", {}, line);
    mark.style.cssText = "display: inline-block; width: 0; height: 0; vertical-align: baseline";
    return { size, line, mark };
  });
}

function measureBaselines(probes) {
  const baselines = new Map(probes.map(({ size, line, mark }) =>
    [size, mark.getBoundingClientRect().bottom - line.getBoundingClientRect().top]));
  for (const { line } of probes)
    line.remove();
  return baselines;
}

// A translated statistic's caption ends where the English one ends, next to
// its figures, as in the window. Measures first and returns what moves them.
function alignCaptions(labels, font) {
  const context = document.createElement("canvas").getContext("2d");
  const lefts = labels.map((label) => {
    context.font = label.dataset.size + "px " + font;
    return Math.round(label.offsetLeft + context.measureText(label.dataset.english).width - context.measureText(label.textContent).width);
  });
  return () => labels.forEach((label, i) => {
    label.style.left = lefts[i] + "px";
  });
}

export function takeWindow(root, language) {
  // The texts of the page's language alone.
  for (const text of root.querySelectorAll("[lang]")) {
    if (text.lang === language)
      text.replaceWith(...text.childNodes);
    else
      text.remove();
  }

  // The poster and the logo are named in the page's language already
  // (window.js).
  const poster = root.querySelector("#Image1");

  const canvases = [...root.querySelectorAll("canvas")].map((canvas) => ({
    canvas,
    description: root.querySelector("#" + canvas.id + "-description"),
    area: { left: Number(canvas.dataset.left), top: Number(canvas.dataset.top), width: canvas.width, height: canvas.height },
  }));
  const trackBar = root.querySelector("input.trackbar");
  const buttons = Object.fromEntries([...root.querySelectorAll("button")].map((b) => [b.id, b]));
  // The captions' marked letters (R and B in English) press their buttons.
  const shortcuts = {};
  for (const button of Object.values(buttons)) {
    const key = button.querySelector(".caption u");
    if (key)
      shortcuts[key.textContent.toLowerCase()] = button;
  }
  const texts = [...root.querySelectorAll("[data-baseline]")];
  const translated = [...root.querySelectorAll("[data-english]")].filter((label) => label.textContent !== label.dataset.english);

  // The face, the glyphs and the pictures are asked for at once; the texts
  // are placed once all have come, in the window shown but not yet seen,
  // since a hidden button measures no width.
  const family = getComputedStyle(document.body).fontFamily;
  const sizes = [...new Set(texts.map((e) => Number(e.dataset.size)))];
  // Loaded, not decoded: an engine may decode only with its next frame,
  // which the window's own first frame then waits for instead.
  const pictures = [...root.querySelectorAll("img")].map((image) => (image.complete ? null : new Promise((resolve) => {
    image.addEventListener("load", resolve, { once: true });
    image.addEventListener("error", resolve, { once: true });
  })));
  const loaded = Promise.all([...sizes.map((size) => document.fonts.load(`${size}px ${family}`)), ...pictures]);
  async function placeTexts() {
    await loaded;
    root.hidden = false;
    // All is measured in one layout, then placed.
    const probes = baselineProbes(sizes);
    const moveCaptions = alignCaptions(translated, family);
    const setMargins = Object.values(buttons).map(contentMargin);
    const baselines = measureBaselines(probes);
    moveCaptions();
    for (const e of texts)
      placeText(e, baselines);
    for (const setMargin of setMargins)
      setMargin();
  }

  return { canvases, trackBar, buttons, shortcuts, poster, setCaption, placeTexts };
}

// What screen readers get in the page's language, and the displays in slot
// order.
export function describeWindow(front, root, view) {
  const byName = (name) => root.querySelector("#" + name);
  const describe = (name, text) => { byName(name + "-description").textContent = text; };
  const labels = front.displays.map((d) => byName(d.name));
  describe(front.displays.find((d) => !d.caption).name, front.outcomeDescription);
  for (const spec of front.pictures) {
    byName(spec.name).alt = spec.accessibleName;
    if (spec.description)
      describe(spec.name, spec.description);
  }
  for (const spec of front.painted)
    byName(spec.name).setAttribute("aria-label", spec.accessibleName);
  const [trackSpec, ...buttonSpecs] = front.controls;
  view.trackBar.setAttribute("aria-label", trackSpec.accessibleName);
  describe(trackSpec.name, trackSpec.description);
  for (const spec of buttonSpecs) {
    describe(spec.name, spec.description);
    const key = spec.caption.indexOf("&");
    if (key >= 0) {
      const letter = spec.caption[key + 1].toUpperCase();
      view.buttons[spec.name].setAttribute("aria-keyshortcuts", letter + " Alt+" + letter);
    }
  }
  return labels;
}
