// The player's side: what buying some tickets does for one player, exactly,
// and among the players of a thousand boxes sold, in a modal dialog over the
// window. The entry of players.js, which the page loads only when the view
// first opens (playeropener.js); every figure and text comes from the
// module.
import { loadPlayerCore, Unchanged } from "./playercore.js";
import { element, place, addTicks, ThumbWidth, ThumbHeight, TrackInset } from "./dom.js";
import { attachTrackBar } from "./trackbar.js";

// The sale shows its boxes over about this long.
const SaleMillis = 2000;
// The most boxes one slice sells, so that a slow frame stays short.
const MostBoxesPerSlice = 40;

const nextFrame = () => new Promise((resolve) => requestAnimationFrame(resolve));

// Held upright, the view's items stack in panels, one above the other, as
// the window's do (panels.js): the track bar, the sale, the figures, the
// chart and the close button. The chart is drawn as wide as the column.
const Panels = [
  ["PlayerTickets", "PlayerTrackBar"],
  ["SellBoxes", "BoxesSold"],
  [
    "ExactHeading", "SimulatedHeading",
    "AheadCaption", "AheadExact", "AheadSimulated",
    "EvenCaption", "EvenExact", "EvenSimulated",
    "BehindCaption", "BehindExact", "BehindSimulated",
    "NothingCaption", "NothingExact", "NothingSimulated",
    "AverageCaption", "AverageExact", "AverageSimulated",
    "SellerKeeps", "SellerKept",
  ],
  ["ShareAxis", "PlayerChart", "ResultAxis"],
  ["ClosePlayerSide"],
];
const ChartPanel = 3;
// Between two panels, and the chart's margin in the column, in the view's
// pixels.
const PanelGap = 12;
const ChartMargin = 8;

function label(spec, parent) {
  const e = element("div", { id: spec.name, class: "player-label" }, parent);
  place(e, { left: spec.left, top: spec.top });
  e.style.height = e.style.lineHeight = spec.height + "px";
  e.style.fontSize = spec.pixelSize + "px";
  e.style.color = spec.colour;
  e.textContent = spec.text;
  e.dataset.room = spec.room;
  return e;
}

function button(spec, fontPixels, parent) {
  const e = element("button", { id: spec.name, type: "button", class: "player-button" }, parent);
  place(e, spec.area);
  e.style.fontSize = fontPixels + "px";
  e.textContent = spec.caption;
  e.dataset.room = spec.room;
  return e;
}

async function create({ language, decimalMark, seed }) {
  const core = await loadPlayerCore(language);
  if (seed)
    core.seed(...seed);
  const front = core.front;

  const dialog = element("dialog", { id: "players", "aria-label": front.title }, document.getElementById("frame"));
  const view = element("div", { id: "players-view" }, dialog);
  view.style.width = front.width + "px";
  view.style.height = front.height + "px";
  view.style.backgroundColor = dialog.style.backgroundColor = front.colour;

  const labels = new Map(front.labels.map((spec) => [spec.name, label(spec, view)]));
  // Each figure is read with its caption, from the exact figure's name; the
  // caption and the simulated figure are not read on their own. An image's
  // name is what Orca reads of it, where of most roles it reads the text.
  const figures = front.figures.map(({ caption, exact, simulated }) => {
    labels.get(caption).setAttribute("aria-hidden", "true");
    labels.get(simulated).setAttribute("aria-hidden", "true");
    const figure = labels.get(exact);
    figure.setAttribute("role", "img");
    return figure;
  });
  for (const name of ["ExactHeading", "SimulatedHeading", "ShareAxis", "ResultAxis"])
    labels.get(name)?.setAttribute("aria-hidden", "true");

  const bar = front.trackBar;
  const panel = element("div", { class: "trackbar-panel", "aria-hidden": "true" }, view);
  place(panel, bar.area);
  addTicks(element("div", { class: "ticks" }, panel), bar.area.width, bar.minimum, bar.maximum);
  const input = element("input", {
    id: bar.name, type: "range", class: "trackbar", min: bar.minimum, max: bar.maximum, step: 1,
    value: bar.minimum, "aria-label": bar.accessibleName,
  }, view);
  place(input, bar.area);

  const sell = button(front.sell, front.buttonFontPixels, view);
  const close = button(front.close, front.buttonFontPixels, view);

  const chartSpec = front.chart;
  const canvas = element("canvas", { id: "PlayerChart", role: "img", "aria-label": chartSpec.name }, view);
  place(canvas, chartSpec.area);
  const chartText = element("span", { id: "PlayerChart-description", hidden: "" }, view);
  canvas.setAttribute("aria-describedby", chartText.id);
  const context = canvas.getContext("2d");
  const moneyLabels = element("div", { class: "money-labels", "aria-hidden": "true" }, view);

  const announcer = element("div", { class: "unseen", "aria-live": "polite" }, dialog);

  let tickets = 0;
  // The elements whose texts come first in the view's slots, in their order.
  const textSlots = front.viewTexts.map((name) => labels.get(name));
  // The language's decimal mark, read at each opening as the window reads
  // its locale's: a step of the track bar should not ask Intl again.
  let mark = ".";

  // Where each element stands in the view's own layout.
  const stacked = Panels.map((names) => names.map((name) => {
    const e = view.querySelector("#" + name);
    return { e, left: parseFloat(e.style.left), top: parseFloat(e.style.top) };
  }));
  const trackPanel = { e: panel, left: bar.area.left, top: bar.area.top };
  stacked[0].push(trackPanel);
  const moneyShift = { x: 0, y: 0 };
  let chartWidth = chartSpec.area.width, scale = 1;

  // The figures' columns, which a sale fills: they count at their rooms.
  const columns = new Set(front.figures.flatMap(({ exact, simulated }) => [labels.get(exact), labels.get(simulated)]));
  columns.add(labels.get("ExactHeading")).add(labels.get("SimulatedHeading"));

  // The panels' extents at the view's own size; other labels are as wide as
  // their texts.
  function boxes() {
    return stacked.map((items, index) => {
      let left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity;
      for (const { e, left: x, top: y } of items) {
        const width = e === canvas ? chartWidth : columns.has(e) ? Math.max(e.offsetWidth, Number(e.dataset.room)) : e.offsetWidth;
        left = Math.min(left, x);
        top = Math.min(top, y);
        right = Math.max(right, x + width);
        bottom = Math.max(bottom, y + e.offsetHeight);
      }
      if (index === ChartPanel)
        bottom = Math.max(bottom, chartSpec.labelTop + chartSpec.labelHeight);
      return { left, top, width: right - left, height: bottom - top };
    });
  }

  function move(item, x, y) {
    item.e.style.left = item.left + x + "px";
    item.e.style.top = item.top + y + "px";
  }

  // The view at the window's scale and place; upright, stacked at the scale
  // at which its widest panel but the chart fits the width.
  function fit() {
    const html = document.documentElement;
    const ratio = devicePixelRatio;
    const upright = html.classList.contains("upright");
    let width = front.width, height = front.height, left = 0, top = 0;
    chartWidth = chartSpec.area.width;
    moneyShift.x = moneyShift.y = 0;
    if (upright) {
      view.style.zoom = "1";
      const widest = Math.max(...boxes().filter((_, index) => index !== ChartPanel).map((b) => b.width));
      const room = dialog.clientWidth;
      scale = Math.max(1 / ratio, Math.floor(room / widest * 1e4) / 1e4);
      width = Math.max(widest, Math.floor(room / scale));
      chartWidth = Math.min(chartSpec.area.width, width - 2 * ChartMargin);
      chartWidth = core.setChartWidth(chartWidth);
      let y = 0;
      boxes().forEach((box, index) => {
        const x = Math.floor((width - box.width) / 2) - box.left, shift = y - box.top;
        for (const item of stacked[index])
          move(item, x, shift);
        if (index === ChartPanel) {
          moneyShift.x = x;
          moneyShift.y = shift;
        }
        y += box.height + PanelGap;
      });
      height = y;
    } else {
      core.setChartWidth(chartWidth);
      for (const items of stacked)
        for (const item of items)
          move(item, 0, 0);
      // The window's frame, not the window: the window is zoomed, and WebKit
      // gives a zoomed element's place before its zoom.
      const root = document.getElementById("Stubwell").parentElement.getBoundingClientRect();
      scale = Math.max(1, Math.min(html.clientWidth / width, html.clientHeight / height));
      // Where the window is, on the same whole device pixel.
      left = Math.round((root.left + scrollX) * ratio) / ratio / scale;
      top = Math.round((root.top + scrollY) * ratio) / ratio / scale;
    }
    view.style.zoom = String(scale);
    view.style.width = width + "px";
    view.style.height = height + "px";
    view.style.left = left + "px";
    view.style.top = top + "px";
    moneyLabels.style.left = moneyShift.x + "px";
    moneyLabels.style.top = moneyShift.y + "px";
    const { width: w, height: h } = chartSize();
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
  }

  // The canvas on whole device pixels at the view's scale, so that its
  // pixels show unresampled.
  function chartSize() {
    const s = scale * devicePixelRatio;
    const { left, top } = stacked[ChartPanel].find((item) => item.e === canvas);
    const x0 = left + moneyShift.x, y0 = top + moneyShift.y;
    const x = Math.round(x0 * s), y = Math.round(y0 * s);
    const w = Math.round((x0 + chartWidth) * s) - x, h = Math.round((y0 + chartSpec.area.height) * s) - y;
    canvas.style.left = x / s + "px";
    canvas.style.top = y / s + "px";
    canvas.style.width = w / s + "px";
    canvas.style.height = h / s + "px";
    return { width: w, height: h };
  }

  // An ImageData over the module's bytes, made again only when they move;
  // of it, only the areas that changed are put, or all of it.
  let image = null;
  function drawChart(whole = false) {
    const { width, height } = canvas;
    const bytes = core.chart(width, height);
    if (image === null || image.data.buffer !== bytes.buffer || image.data.byteOffset !== bytes.byteOffset ||
        image.width !== width || image.height !== height)
      image = new ImageData(bytes, width, height);
    if (whole) {
      context.putImageData(image, 0, 0);
      return;
    }
    const changed = core.chartChanged();
    for (let i = 0; i < changed.length; i += 4)
      context.putImageData(image, 0, 0, changed[i], changed[i + 1], changed[i + 2], changed[i + 3]);
  }
  // A context the browser dropped comes back blank, which the changed
  // areas alone would not fill again.
  canvas.addEventListener("contextrestored", () => drawChart(true));

  // The money labels from the view's slots at from on, an x and a text
  // each, centred on their ticks; kept from step to step, since most steps
  // move them only.
  function placeMoney(slots, from) {
    const count = (slots.length - from) / 2;
    while (moneyLabels.children.length < count) {
      const e = element("div", { class: "player-label money" }, moneyLabels);
      e.style.top = chartSpec.labelTop + "px";
      e.style.width = chartSpec.labelRoom + "px";
      e.style.height = e.style.lineHeight = chartSpec.labelHeight + "px";
      e.style.fontSize = chartSpec.labelPixels + "px";
      e.style.color = chartSpec.labelColour;
      e.dataset.room = chartSpec.labelRoom;
    }
    while (moneyLabels.children.length > count)
      moneyLabels.lastChild.remove();
    for (let i = 0; i < count; i++) {
      const e = moneyLabels.children[i], x = slots[from + 2 * i], text = slots[from + 2 * i + 1];
      if (x !== Unchanged)
        e.style.left = chartSpec.area.left + Number(x) - chartSpec.labelRoom / 2 + "px";
      if (text !== Unchanged)
        e.textContent = text;
    }
  }

  // The view brought up to date: only what changed is set.
  function show(refitted = false) {
    const slots = core.view(mark);
    let i = 0;
    const next = () => {
      const value = slots[i++];
      return value === Unchanged ? null : value;
    };
    for (const e of textSlots) {
      const text = next();
      if (text !== null)
        e.textContent = text;
    }
    for (const figure of figures) {
      const name = next();
      if (name !== null)
        figure.setAttribute("aria-label", name);
    }
    const valueText = next();
    if (valueText !== null)
      input.setAttribute("aria-valuetext", valueText);
    const description = next();
    if (description !== null)
      chartText.textContent = description;
    placeMoney(slots, i);
    // Upright, a text that has grown past the column, as a sale's line may,
    // stacks the panels again.
    if (!refitted && document.documentElement.classList.contains("upright") &&
        [...labels.values()].some((e) => e.offsetLeft + e.offsetWidth > view.offsetWidth)) {
      fit();
      show(true);
      return;
    }
    drawChart();
  }

  // A sale under way, until it ends, is stopped or is discarded.
  let sale = null;

  function stopSale() {
    if (sale === null)
      return false;
    sale = null;
    sell.removeAttribute("aria-busy");
    announce(core.saleEnded());
    return true;
  }

  function announce(text) {
    const line = document.createElement("div");
    line.textContent = text;
    announcer.replaceChildren(line);
  }

  async function runSale() {
    sale = null;
    const own = sale = {};
    sell.setAttribute("aria-busy", "true");
    core.startSale();
    const total = front.sell.boxes;
    const start = performance.now();
    let sold = 0;
    while (sale === own && sold < total) {
      await nextFrame();
      if (sale !== own)
        return;
      const due = Math.min(total, Math.ceil((performance.now() - start) / SaleMillis * total));
      sold = core.sell(Math.min(MostBoxesPerSlice, Math.max(1, due - sold)));
      show();
    }
    if (sale === own)
      stopSale();
  }

  function setTickets(count) {
    trackBar.set(count);
    if (count !== tickets) {
      sale = null;
      sell.removeAttribute("aria-busy");
      tickets = count;
      core.setTickets(count);
    }
    show();
  }

  const trackBar = attachTrackBar(input, {
    pageStep: bar.pageStep,
    thumbWidth: ThumbWidth,
    thumbHeight: ThumbHeight,
    inset: TrackInset,
    width: bar.area.width,
    act: (operation) => operation(),
    notify: setTickets,
  });

  sell.addEventListener("click", () => runSale());
  close.addEventListener("click", () => dialog.close());

  // Escape stops a sale, keeping what it sold; otherwise it closes.
  dialog.addEventListener("keydown", (event) => {
    if (event.key !== "Escape")
      return;
    event.preventDefault();
    event.stopPropagation();
    if (!stopSale())
      dialog.close();
  });
  dialog.addEventListener("cancel", (event) => {
    event.preventDefault();
  });
  dialog.addEventListener("close", () => {
    sale = null;
    sell.removeAttribute("aria-busy");
  });
  addEventListener("resize", () => {
    if (dialog.open) {
      fit();
      show();
    }
  });

  return {
    // Opens the view; at first at mainTickets, then at its own count.
    // onClosed runs once it has closed.
    open(mainTickets, onClosed) {
      dialog.addEventListener("close", onClosed, { once: true });
      mark = decimalMark(language);
      dialog.showModal();
      fit();
      setTickets(tickets === 0 ? mainTickets : tickets);
      input.focus();
      // The window under the dialog has just left the accessibility tree,
      // and with it what Orca had as its focus: Orca takes the focus that
      // lands in the dialog silently. The view's name is said once the
      // dialog is in the tree.
      requestAnimationFrame(() => {
        if (dialog.open)
          announce(front.title);
      });
    },
    seed: (high, low) => core.seed(high, low),
  };
}

globalThis.stubwellPlayerSide = { create };
