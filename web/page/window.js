// The window, shown before the page's script has come: inline at the end of
// the page's markup (web/tools/windowmarkup.py puts it there), run once the
// style sheet is in. It names the poster and the logo in the page's
// language, which the head's script set (head.js), places the texts once
// the face and the pictures have come, fits the window to the viewport and
// shows it, busy, with the focus on the track bar. What is pressed until the
// page's script takes the window over is kept for it (earlyinput.js).
// Whenever the page cannot start, the page shows its message only.
//
// It leaves for the page's script (main.js) the window, or null where the
// page cannot start.
import { takeWindow } from "./layout.js";
import { fitToViewport } from "./scale.js";
import { keepInput } from "./earlyinput.js";
import { fileAddress, oneFile } from "./files.js";
import { fail, translator } from "./message.js";

// This script's own texts in every language, which scripts/web.sh fills in
// from the catalogues (web/tools/boottexts.py).
const translations = {};
const tr = translator(translations);

// How long the window may wait for the page's script and the WebAssembly
// before it says that it is still loading, in milliseconds.
const LongWait = 1000;

function refusal() {
  if (location.protocol === "file:" && !oneFile)
    return tr("Opened from disk, this page cannot load its other files, which browsers allow only to a page that a web server sends. Open stubwell-prize.html instead, in the same folder: it holds the whole of Stubwell Prize in one file.");
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function")
    return tr("Stubwell Prize needs WebAssembly, which this browser does not have or has turned off.");
  return null;
}

function showWindow() {
  const html = document.documentElement;
  const root = document.getElementById("Stubwell");
  const message = document.getElementById("message");
  const refused = refusal();
  if (refused !== null) {
    fail(refused);
    return null;
  }
  html.dataset.state = "starting";
  const loadingLine = tr("Loading Stubwell Prize…");
  message.textContent = loadingLine;
  // The served page's script, which comes after this one (head.js).
  globalThis.stubwellScriptFailed?.then(() =>
    fail(tr("Stubwell Prize could not be loaded. Check the connection and reload the page.")));

  // Each language other than English has its own rendering of the
  // pictures that carry words, "payout-fr.png" for French.
  const suffix = html.lang === "en" ? "" : "-" + html.lang;
  for (const [id, name] of [["Image1", "payout"], ["Image2", "logo"]])
    document.getElementById(id).src = fileAddress(`${name}${suffix}.png`);
  const view = takeWindow(root, html.lang);
  const takeInput = keepInput(root, view);

  // Clicks beside the controls leave the focus where it is, as in the
  // window.
  root.addEventListener("mousedown", (event) => {
    if (!event.target.closest("button, input"))
      event.preventDefault();
  });

  const viewport = document.getElementById("viewport");
  const width = Number(viewport.dataset.width), height = Number(viewport.dataset.height);
  let sizes = null, placedAgain = () => {};
  let longWait;
  // Shown once its texts are placed and it is fitted to the viewport, all
  // in one frame, unless the page could not start meanwhile.
  const shown = view.placeTexts().then(() => {
    if (html.dataset.state !== "starting")
      return;
    fitToViewport(root, width, height, view.canvases, (placed) => {
      const first = sizes === null;
      sizes = placed;
      if (!first)
        placedAgain(placed);
    });
    root.classList.add("drawn");
    html.style.backgroundColor = document.body.style.backgroundColor = getComputedStyle(root).backgroundColor;
    view.trackBar.focus({ preventScroll: true });
    message.textContent = "";
    longWait = setTimeout(() => {
      if (html.dataset.state === "starting")
        message.textContent = loadingLine;
    }, LongWait);
  });

  return {
    view,
    shown,
    takeInput,
    // The canvases' sizes in device pixels, once shown.
    sizes: () => sizes,
    // callback(sizes) whenever they change after that.
    whenPlacedAgain(callback) {
      placedAgain = callback;
    },
    // Ready, or failed: the loading line is no longer the page's to show.
    settled() {
      clearTimeout(longWait);
      if (html.dataset.state !== "failed")
        message.textContent = "";
    },
  };
}

globalThis.stubwellWindow = showWindow();
