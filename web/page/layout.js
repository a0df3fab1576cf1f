// Builds the window's client area from the layout the desktop window uses.
import { fileUrl } from "./files.js";
import { element, place, addTicks, ThumbWidth, ThumbHeight, TrackInset } from "./dom.js";

export { ThumbWidth, ThumbHeight, TrackInset };

// A text that screen readers reach only through the element that refers to
// it, as its description: hidden, it is not read a second time on its own.
function hiddenText(id, text, parent) {
  const e = element("span", { id, hidden: "" }, parent);
  e.textContent = text;
  return e;
}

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
// are measured in one layout.
function contentMargin(button) {
  const glyph = button.querySelector(".glyph"), caption = button.querySelector(".caption");
  const content = glyph.naturalWidth + GlyphGap + caption.offsetWidth;
  const margin = Math.trunc((button.offsetWidth - content) / 2) - 1 + "px";
  return () => { glyph.style.marginLeft = margin; };
}

// Liberation Sans's ascent and descent, per pixel of size.
const Ascent = 0.905273, Descent = 0.211914;

// Where the window puts the baseline of a text centred in a box of the given
// height: it rounds the face's ascent and descent up, and the spare height
// up. Always a whole pixel.
function windowBaseline(pixelSize, height) {
  const ascent = Math.ceil(Ascent * pixelSize), descent = Math.ceil(Descent * pixelSize);
  return Math.ceil((height - ascent - descent) / 2) + ascent;
}

// The texts sit on lines of no height ("line-height: 0"), whose baseline each
// engine places by its own rounding of the face's metrics: it is measured,
// once the face has loaded, and each text's padding brings its baseline down
// to the window's. Until then, the face's own metrics stand in.
const texts = [];

function placeText(e, pixelSize, baseline, engineBaselines) {
  const engine = engineBaselines?.get(pixelSize) ?? (Ascent - Descent) / 2 * pixelSize;
  e.style.paddingTop = Math.max(0, baseline - engine) + "px";
}

// The distance from the top of a line of no height to its baseline, for each
// size of the face, as this engine lays it out.
function measureBaselines(sizes) {
  const probes = sizes.map((size) => {
    const line = element("div", { "aria-hidden": "true" }, document.body);
    line.style.cssText = "position: absolute; left: 0; top: 0; visibility: hidden; white-space: pre;" +
      `line-height: 0; font-size: ${size}px`;
    line.textContent = "x";
    const mark = element("span", {}, line);
    mark.style.cssText = "display: inline-block; width: 0; height: 0; vertical-align: baseline";
    return { size, line, mark };
  });
  const baselines = new Map(probes.map(({ size, line, mark }) =>
    [size, mark.getBoundingClientRect().bottom - line.getBoundingClientRect().top]));
  for (const { line } of probes)
    line.remove();
  return baselines;
}

// The face and the glyphs are asked for at once; the texts are placed only
// once the window is shown, since a hidden button measures no width.
function textPlacer(buttons) {
  const sizes = [...new Set(texts.map((t) => t.pixelSize))];
  const family = getComputedStyle(document.body).fontFamily;
  const glyphs = buttons.map((b) => b.querySelector(".glyph").decode().catch(() => {}));
  const loaded = Promise.all([...sizes.map((size) => document.fonts.load(`${size}px ${family}`)), ...glyphs]);
  return async () => {
    await loaded;
    placeTexts(sizes, buttons);
  };
}

function placeTexts(sizes, buttons) {
  const baselines = measureBaselines(sizes);
  for (const { e, pixelSize, baseline } of texts)
    placeText(e, pixelSize, baseline, baselines);
  for (const setMargin of buttons.map(contentMargin))
    setMargin();
}

function addText(e, pixelSize, baseline) {
  texts.push({ e, pixelSize, baseline });
  placeText(e, pixelSize, baseline);
}


export function buildWindow(front, root) {
  root.style.width = front.clientWidth + "px";
  root.style.height = front.clientHeight + "px";
  root.style.backgroundColor = front.windowColour;
  root.style.fontSize = front.windowFontPixels + "px";

  const displays = new Map(front.displays.map((d, slot) => [d.name, { slot, caption: d.caption }]));
  const statisticCaptions = new Set(front.displays.map((d) => d.caption).filter((c) => c));
  const translatedCaptions = [];
  const labels = [];
  for (const spec of front.labels) {
    const label = element("div", { id: spec.name, class: "label" }, root);
    // Opaque, as the window's labels are.
    label.style.backgroundColor = front.windowColour;
    place(label, spec);
    label.style.height = spec.height + "px";
    label.style.fontSize = spec.pixelSize + "px";
    label.style.color = spec.colour;
    label.textContent = spec.caption;
    if (statisticCaptions.has(spec.name) && spec.caption !== spec.englishCaption)
      translatedCaptions.push({ label, spec });
    const display = displays.get(spec.name);
    if (display) {
      label.setAttribute("role", "definition");
      if (display.caption) {
        label.setAttribute("aria-labelledby", display.caption + " " + spec.name);
      } else {
        label.classList.add("outcome");
        label.style.width = front.outcomeWidth + "px";
        label.setAttribute("aria-labelledby", spec.name);
        hiddenText(spec.name + "-description", front.outcomeDescription, root);
        label.setAttribute("aria-describedby", spec.name + "-description");
      }
      labels[display.slot] = label;
    }
    // The outcome line sits at the top of its box.
    addText(label, spec.pixelSize, label.classList.contains("outcome")
      ? Math.ceil(Ascent * spec.pixelSize) : windowBaseline(spec.pixelSize, spec.height));
  }

  // The poster and the logo carry words: each language other than English
  // has its own rendering of them, "payout-fr.png" for French.
  const [payout, logo] = front.pictures;
  let poster = null;
  const suffix = front.language === "en" ? "" : "-" + front.language;
  for (const [spec, file] of [[payout, `payout${suffix}.png`], [logo, `logo${suffix}.png`]]) {
    const image = element("img", {
      id: spec.name, src: fileUrl(file), alt: spec.accessibleName, draggable: "false", width: spec.area.width, height: spec.area.height,
    }, root);
    place(image, spec.area);
    if (spec === payout)
      poster = image;
    if (spec.description) {
      hiddenText(spec.name + "-description", spec.description, root);
      image.setAttribute("aria-describedby", spec.name + "-description");
    }
  }

  const canvases = front.painted.map((spec) => {
    const canvas = element("canvas", { id: spec.name, role: "img", "aria-label": spec.accessibleName }, root);
    place(canvas, spec.area);
    canvas.width = spec.area.width;
    canvas.height = spec.area.height;
    const description = hiddenText(spec.name + "-description", "", root);
    canvas.setAttribute("aria-describedby", description.id);
    return { canvas, description, area: spec.area };
  });

  // The track bar: a range input over its panel, which draws the ticks.
  const [trackSpec, ...buttonSpecs] = front.controls;
  const panel = element("div", { class: "trackbar-panel", "aria-hidden": "true" }, root);
  place(panel, trackSpec.area);
  const ticks = element("div", { class: "ticks" }, panel);
  const trackBar = element("input", {
    id: trackSpec.name, type: "range", class: "trackbar", min: front.trackBarMinimum, max: front.trackBarMaximum,
    step: 1, value: front.trackBarMinimum, "aria-label": trackSpec.accessibleName,
  }, root);
  place(trackBar, trackSpec.area);
  hiddenText(trackSpec.name + "-description", trackSpec.description, root);
  trackBar.setAttribute("aria-describedby", trackSpec.name + "-description");
  addTicks(ticks, trackSpec.area.width, front.trackBarMinimum, front.trackBarMaximum);

  // The glyphs' files: one frame of each, the window's enabled picture (the
  // window's own strips add a disabled frame beside it), as square as the
  // window's layout says.
  const glyphs = { B_Buy: "buy.png", B_Reset: "reset.png", B_Close: "close.png" };
  const buttons = {};
  for (const spec of buttonSpecs) {
    const button = element("button", { id: spec.name, type: "button", class: "button" }, root);
    place(button, spec.area);
    const side = spec.glyphSide;
    element("img", { class: "glyph", src: fileUrl(glyphs[spec.name]), alt: "", draggable: "false", width: side, height: side }, button);
    // Within the button's one-pixel border.
    const caption = element("span", { class: "caption" }, button);
    addText(caption, front.windowFontPixels, windowBaseline(front.windowFontPixels, spec.area.height) - 1);
    setCaption(button, spec.caption);
    hiddenText(spec.name + "-description", spec.description, root);
    button.setAttribute("aria-describedby", spec.name + "-description");
    const key = spec.caption.indexOf("&");
    if (key >= 0) {
      const letter = spec.caption[key + 1].toUpperCase();
      button.setAttribute("aria-keyshortcuts", letter + " Alt+" + letter);
    }
    buttons[spec.name] = button;
  }

  // A translated statistic's caption ends where the English one ends, next
  // to its figures, as in the window. Measured once the face has loaded.
  async function alignCaptions() {
    const context = document.createElement("canvas").getContext("2d");
    for (const { label, spec } of translatedCaptions) {
      const style = getComputedStyle(label);
      const font = style.fontSize + " " + style.fontFamily;
      await document.fonts.load(font, spec.caption + spec.englishCaption);
      context.font = font;
      const shift = context.measureText(spec.englishCaption).width - context.measureText(spec.caption).width;
      label.style.left = Math.round(spec.left + shift) + "px";
    }
  }

  // The page is ready once its texts are in place.
  const placeTexts = textPlacer(Object.values(buttons));
  return { labels, canvases, trackBar, buttons, poster, setCaption, placeTexts, alignCaptions };
}
