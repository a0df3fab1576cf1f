// The player's side: what buying some tickets does for one player, exactly,
// and among the players of a thousand boxes sold, in a modal dialog over the
// window. The entry of players.js, which the page loads only when the view
// first opens (playeropener.js); every figure and text comes from the
// module.
import { loadPlayerCore } from "./playercore.js";
import { element, place, addTicks, ThumbWidth, ThumbHeight, TrackInset } from "./dom.js";
import { attachTrackBar } from "./trackbar.js";

// The sale shows its boxes over about this long.
const SaleMillis = 2000;
// The most boxes one slice sells, so that a slow frame stays short.
const MostBoxesPerSlice = 40;

const nextFrame = () => new Promise((resolve) => requestAnimationFrame(resolve));

function label(spec, parent) {
  const e = element("div", { id: spec.name, class: "player-label" }, parent);
  place(e, { left: spec.left, top: spec.top });
  e.style.height = e.style.lineHeight = spec.height + "px";
  e.style.fontSize = spec.pixelSize + "px";
  e.style.color = spec.colour;
  e.textContent = spec.text;
  return e;
}

function button(spec, fontPixels, parent) {
  const e = element("button", { id: spec.name, type: "button", class: "player-button" }, parent);
  place(e, spec.area);
  e.style.fontSize = fontPixels + "px";
  e.textContent = spec.caption;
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
  // caption and the simulated figure are not read on their own.
  const figures = front.figures.map(({ caption, exact, simulated }) => {
    labels.get(caption).setAttribute("aria-hidden", "true");
    labels.get(simulated).setAttribute("aria-hidden", "true");
    const figure = labels.get(exact);
    figure.setAttribute("role", "definition");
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
  let shown = null;

  // The canvas on whole device pixels at the view's scale, so that its
  // pixels show unresampled.
  function chartSize() {
    const scale = Number(getComputedStyle(view).zoom) || 1;
    const s = scale * devicePixelRatio;
    const { left, top, width, height } = chartSpec.area;
    const x = Math.round(left * s), y = Math.round(top * s);
    const w = Math.round((left + width) * s) - x, h = Math.round((top + height) * s) - y;
    canvas.style.left = x / s + "px";
    canvas.style.top = y / s + "px";
    canvas.style.width = w / s + "px";
    canvas.style.height = h / s + "px";
    return { width: w, height: h };
  }

  function drawChart() {
    const { width, height } = chartSize();
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    context.putImageData(new ImageData(core.chart(width, height), width, height), 0, 0);
  }

  function show() {
    const now = core.view(decimalMark(language));
    for (const [name, text] of Object.entries(now.texts)) {
      const e = labels.get(name);
      if (e && e.textContent !== text)
        e.textContent = text;
    }
    figures.forEach((figure, row) => figure.setAttribute("aria-label", now.names[row]));
    input.setAttribute("aria-valuetext", now.texts[bar.caption]);
    chartText.textContent = now.chartText;
    if (shown === null || now.ticks !== undefined) {
      moneyLabels.replaceChildren(...(now.ticks ?? []).map(({ x, text }) => {
        const e = element("div", { class: "player-label money" });
        place(e, { left: chartSpec.area.left + x - chartSpec.labelRoom / 2, top: chartSpec.labelTop,
          width: chartSpec.labelRoom, height: chartSpec.labelHeight });
        e.style.lineHeight = chartSpec.labelHeight + "px";
        e.style.fontSize = chartSpec.labelPixels + "px";
        e.style.color = chartSpec.labelColour;
        e.textContent = text;
        return e;
      }));
    }
    drawChart();
    shown = now;
    return now;
  }

  // A sale under way, until it ends, is stopped or is discarded.
  let sale = null;

  function stopSale() {
    if (sale === null)
      return false;
    sale = null;
    sell.removeAttribute("aria-busy");
    announce(shown.saleEnded);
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
    if (dialog.open)
      drawChart();
  });

  return {
    // Opens the view; at first at mainTickets, then at its own count.
    // onClosed runs once it has closed.
    open(mainTickets, onClosed) {
      dialog.addEventListener("close", onClosed, { once: true });
      dialog.showModal();
      setTickets(tickets === 0 ? mainTickets : tickets);
      input.focus();
    },
    seed: (high, low) => core.seed(high, low),
  };
}

globalThis.stubwellPlayerSide = { create };
