// The page: the window's layout and events around the WebAssembly build of
// the simulation.
import { loadCore, Step } from "./core.js";
import { describeWindow, ThumbWidth, ThumbHeight, TrackInset } from "./layout.js";
import { playBack } from "./earlyinput.js";
import { attachTrackBar } from "./trackbar.js";
import { showNotice, noticeOpen } from "./notice.js";
import { Pictures } from "./pictures.js";
import { decimalMark } from "./language.js";
import { oneFile } from "./files.js";
import { playerSide } from "./playeropener.js";

const html = document.documentElement;

// starting (the window's own script has shown it or is about to, and the
// WebAssembly is on its way; window.js), ready, running (a purchase run being
// played back), notice, players (the player's side open over the window),
// ended.
function setState(state) {
  html.dataset.state = state;
}
const state = () => html.dataset.state;


// A colour "#rrggbb" with its value divided by factor, as the window's style
// darkens its outlines.
function darker(colour, factor) {
  const channel = (i) => Math.round(parseInt(colour.slice(i, i + 2), 16) / factor).toString(16).padStart(2, "0");
  return "#" + channel(1) + channel(3) + channel(5);
}

function seedFromCrypto(core) {
  const words = new Uint32Array(2);
  crypto.getRandomValues(words);
  core.seed(words[0], words[1]);
}

// Lets the browser handle input and paint between the start's steps, so
// that none of them holds the page for long on a slow phone.
const yieldToBrowser = () => new Promise((resolve) => setTimeout(resolve, 0));

// How long the page waits, once ready, before it keeps its files for use
// offline, at the most, in milliseconds.
const OfflineWait = 1000;

// The player's side is asked for by P, by the poster and by an address
// ending in #players.
const PlayersHash = "#players";

function listenForPlayers(askForPlayers) {
  document.addEventListener("keydown", (event) => {
    if (event.key.toLowerCase() !== "p" || event.ctrlKey || event.metaKey || event.altKey)
      return;
    // A key the window's own shortcuts took stays theirs.
    if (event.defaultPrevented || noticeOpen() || state() === "players")
      return;
    event.preventDefault();
    askForPlayers();
  });
  addEventListener("hashchange", () => {
    if (location.hash === PlayersHash)
      askForPlayers();
  });
}

// Takes over the window that its own script showed, or is about to show
// (window.js), in the page's language, before this script and the
// WebAssembly came. What was pressed on it meanwhile, and what is asked for
// until the page is ready, waits for the WebAssembly and then happens in
// order, as input during a purchase run does.
export async function start(shown) {
  // Fetched and compiled while the window is laid out.
  const loading = loadCore();
  const root = document.getElementById("Stubwell");
  const { view } = shown;
  const { B_Buy, B_Reset, B_Close } = view.buttons;
  const controls = [view.trackBar, B_Buy, B_Reset, B_Close];
  const announcer = document.getElementById("announcer");
  // Set once the WebAssembly has come, before anything queued runs.
  let core, front, labels, pictures;

  // Input that comes before the page is ready, or during a purchase run,
  // waits, in order.
  const queue = [];
  const waits = () => state() === "starting" || state() === "running";
  function act(operation) {
    if (waits())
      queue.push(operation);
    else if (state() === "ready")
      operation();
  }
  function drain() {
    while (queue.length > 0 && state() === "ready")
      queue.shift()();
  }

  function showDisplays() {
    labels.forEach((label, slot) => {
      const text = core.display(slot);
      if (label.textContent !== text)
        label.textContent = text;
    });
    view.canvases.forEach((c, area) => {
      c.description.textContent = core.description(area);
    });
  }

  function announce(text) {
    // A new node every time, so that the same words are said again.
    const line = document.createElement("div");
    line.textContent = text;
    announcer.replaceChildren(line);
  }

  const trackBar = attachTrackBar(view.trackBar, {
    pageStep: Number(view.trackBar.dataset.pageStep),
    thumbWidth: ThumbWidth,
    thumbHeight: ThumbHeight,
    inset: TrackInset,
    width: Number(view.trackBar.dataset.width),
    act,
    // The track bar rule: within the tickets left, and the caption of B_Buy
    // for the position.
    notify(position) {
      const kept = core.trackBarPosition(position);
      trackBar.set(kept);
      view.setCaption(B_Buy, core.buyCaption(kept));
    },
  });

  const nextFrame = () => new Promise((resolve) => requestAnimationFrame(resolve));

  async function notice(text) {
    const previous = state();
    setState("notice");
    await showNotice(text);
    setState(previous);
  }

  // Each ticket of a run on its own frame; the labels change only when a
  // notice opens and when the run ends.
  async function buy() {
    setState("running");
    // The shown language's decimal mark, read at every purchase as the
    // window reads its locale's.
    core.buy(view.trackBar.valueAsNumber, decimalMark(front.language));
    for (;;) {
      await nextFrame();
      const step = core.next();
      if (step === Step.Frame) {
        pictures.paint();
      } else if (step === Step.Notice) {
        showDisplays();
        await notice(core.notice());
      } else {
        break;
      }
    }
    showDisplays();
    announce(core.runAnnouncement());
    setState("ready");
    drain();
  }

  function reset() {
    core.startNewBox();
    showDisplays();
    pictures.paint();
    announce(front.newBoxAnnouncement);
  }

  async function close() {
    await notice(front.farewell);
    end();
  }

  // A page cannot close its tab: it says that the program has ended instead.
  function end() {
    setState("ended");
    for (const control of controls)
      control.disabled = true;
    const message = document.createElement("p");
    message.id = "ended";
    message.tabIndex = -1;
    message.textContent = front.ended;
    // An installed page's window has no reload button of its own.
    const again = document.createElement("button");
    again.id = "new-box";
    again.type = "button";
    again.textContent = front.newBox;
    again.addEventListener("click", () => location.reload());
    message.append(" ", again);
    root.appendChild(message);
    message.focus();
  }

  // The seed the page's hook gave last, for the player's side to take when
  // it is made; until then it draws from the clock.
  let playerSeed = null, players = null;
  const withoutHash = () => location.href.replace(/#.*$/, "");

  async function showPlayers() {
    setState("players");
    const previous = document.activeElement;
    history.replaceState(history.state, "", withoutHash() + PlayersHash);
    const closed = () => {
      history.replaceState(history.state, "", withoutHash());
      setState("ready");
      if (previous instanceof HTMLElement)
        previous.focus();
      drain();
    };
    try {
      players = await playerSide({ language: front.language, decimalMark, seed: playerSeed });
    } catch (error) {
      console.error(error);
      closed();
      return;
    }
    players.open(view.trackBar.valueAsNumber, closed);
  }

  // During a purchase run it waits for the run's end, once; during a notice
  // and after the farewell it does nothing.
  let playersQueued = false;
  function openPlayers() {
    if (waits() && !playersQueued) {
      playersQueued = true;
      queue.push(() => {
        playersQueued = false;
        showPlayers();
      });
    } else if (state() === "ready") {
      showPlayers();
    }
  }
  listenForPlayers(openPlayers);
  view.poster.addEventListener("click", openPlayers);
  if (location.hash === PlayersHash)
    openPlayers();

  B_Buy.addEventListener("click", () => act(buy));
  B_Reset.addEventListener("click", () => act(reset));
  B_Close.addEventListener("click", () => act(close));

  // The captions' marked letters (R and B in English) press Reset and Bye!,
  // with or without Alt, while the focus is on one of the controls. Keys
  // that move the focus wait for a run like the rest.
  document.addEventListener("keydown", (event) => {
    if (noticeOpen() || !controls.includes(document.activeElement))
      return;
    if (event.ctrlKey || event.metaKey)
      return;
    const button = view.shortcuts[event.key.toLowerCase()];
    if (button && !event.shiftKey) {
      event.preventDefault();
      act(() => button.click());
    } else if (event.key === "Tab" && state() === "running") {
      event.preventDefault();
      const backward = event.shiftKey;
      queue.push(() => {
        const at = controls.indexOf(document.activeElement);
        const next = controls[(at + (backward ? controls.length - 1 : 1)) % controls.length];
        next.focus();
      });
    }
  }, true);

  // Every listener is there: what was pressed before goes to them.
  playBack(shown.takeInput());

  [core] = await Promise.all([loading, shown.shown]);
  if (state() !== "starting")
    return;
  let startSizes = shown.sizes();
  shown.whenPlacedAgain((sizes) => {
    startSizes = sizes;
    pictures?.resize(sizes);
  });
  front = core.front;
  html.lang = front.language;
  document.title = front.caption;
  document.getElementById("notice-title").textContent = front.information;
  document.getElementById("notice-ok").textContent = front.ok;
  html.style.setProperty("--outline", darker(front.windowColour, 1.4));
  labels = describeWindow(front, root, view);
  core.startNewBox();
  seedFromCrypto(core);
  globalThis.stubwellSeed = (high, low) => {
    core.seed(high, low);
    playerSeed = [high, low];
    players?.seed(high, low);
  };
  showDisplays();
  // At the window's own size the canvases are drawn together, in a few
  // milliseconds; larger, as on a phone's screen, each takes long enough to
  // be drawn in a task of its own, so that input is answered in between.
  const canvasPictures = new Pictures(core, view.canvases);
  const drawn = startSizes;
  const ownPixels = view.canvases.reduce((sum, { area }) => sum + area.width * area.height, 0);
  let pixelsInTask = 0;
  for (let area = 0; area < drawn.length && drawn === startSizes; area++) {
    const pixels = drawn[area].width * drawn[area].height;
    if (pixelsInTask + pixels > ownPixels) {
      await yieldToBrowser();
      pixelsInTask = 0;
    }
    canvasPictures.draw(area, drawn[area]);
    pixelsInTask += pixels;
  }
  pictures = canvasPictures;
  // The viewport changed on the way.
  if (drawn !== startSizes)
    pictures.resize(startSizes);
  root.removeAttribute("aria-busy");
  setState("ready");
  shown.settled();
  drain();
  if (!oneFile)
    afterPainting(keepForOffline);
}

// Once the ready page has been painted and the browser has nothing more
// pressing: the service worker's first start fetches every file of the page
// again, which would hold that painting back.
function afterPainting(callback) {
  const idle = globalThis.requestIdleCallback ?? ((f) => setTimeout(f, 0));
  requestAnimationFrame(() => requestAnimationFrame(() => idle(callback, { timeout: OfflineWait })));
}

// Where the browser offers service workers (not over plain http from another
// host), one keeps the page's files for use offline. The one file needs
// none: it is whole wherever it is, and no engine gives a worker to a page
// opened from disk.
function keepForOffline() {
  navigator.serviceWorker?.register("serviceworker.js")
    .catch((error) => console.warn("Stubwell Prize will not work offline:", error));
}
