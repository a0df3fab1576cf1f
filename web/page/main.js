// The page: the window's layout and events around the WebAssembly build of
// the simulation.
import { loadCore, Step } from "./core.js";
import { buildWindow, ThumbWidth, ThumbHeight, TrackInset } from "./layout.js";
import { fitToViewport } from "./scale.js";
import { attachTrackBar } from "./trackbar.js";
import { showNotice, noticeOpen } from "./notice.js";
import { Pictures } from "./pictures.js";
import { decimalMark, accessKey } from "./language.js";
import { oneFile } from "./files.js";
import { playerSide } from "./playeropener.js";

const html = document.documentElement;

// ready, running (a purchase run being played back), notice, players (the
// player's side open over the window), ended.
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

// The player's side is asked for by P, by the poster and by an address
// ending in #players. Asked for before the page is ready, it opens once it
// is.
const PlayersHash = "#players";
let playersWanted = location.hash === PlayersHash;
let askForPlayers = () => { playersWanted = true; };

function listenForPlayers() {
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

export async function start() {
  listenForPlayers();
  const core = await loadCore();
  await yieldToBrowser();
  const front = core.front;
  const root = document.getElementById("Stubwell");
  html.lang = front.language;
  document.title = front.caption;
  document.getElementById("notice-title").textContent = front.information;
  document.getElementById("notice-ok").textContent = front.ok;
  html.style.backgroundColor = document.body.style.backgroundColor = front.windowColour;
  html.style.setProperty("--outline", darker(front.windowColour, 1.4));
  const view = buildWindow(front, root);
  await yieldToBrowser();
  const pictures = new Pictures(core, view.canvases);
  const [trackSpec] = front.controls;
  const { B_Buy, B_Reset, B_Close } = view.buttons;
  const controls = [view.trackBar, B_Buy, B_Reset, B_Close];
  const announcer = document.getElementById("announcer");

  // Input that comes during a purchase run waits for its end, in order.
  const queue = [];
  function act(operation) {
    if (state() === "running")
      queue.push(operation);
    else if (state() === "ready")
      operation();
  }
  function drain() {
    while (queue.length > 0 && state() === "ready")
      queue.shift()();
  }

  function showDisplays() {
    view.labels.forEach((label, slot) => {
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
    pageStep: front.trackBarPageStep,
    thumbWidth: ThumbWidth,
    thumbHeight: ThumbHeight,
    inset: TrackInset,
    width: trackSpec.area.width,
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
    if (state() === "running" && !playersQueued) {
      playersQueued = true;
      queue.push(() => {
        playersQueued = false;
        showPlayers();
      });
    } else if (state() === "ready") {
      showPlayers();
    }
  }
  view.poster.addEventListener("click", () => askForPlayers());

  B_Buy.addEventListener("click", () => act(buy));
  B_Reset.addEventListener("click", () => act(reset));
  B_Close.addEventListener("click", () => act(close));

  // The captions' marked letters (R and B in English) press Reset and Bye!,
  // with or without Alt, while the focus is on one of the controls. Keys
  // that move the focus wait for a run like the rest.
  const shortcuts = {};
  for (const button of [B_Reset, B_Close])
    shortcuts[accessKey(front.controls.find((c) => c.name === button.id).caption)] = button;
  document.addEventListener("keydown", (event) => {
    if (noticeOpen() || !controls.includes(document.activeElement))
      return;
    if (event.ctrlKey || event.metaKey)
      return;
    const button = shortcuts[event.key.toLowerCase()];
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

  // Clicks beside the controls leave the focus where it is, as in the window.
  root.addEventListener("mousedown", (event) => {
    if (!event.target.closest("button, input"))
      event.preventDefault();
  });

  core.startNewBox();
  seedFromCrypto(core);
  globalThis.stubwellSeed = (high, low) => {
    core.seed(high, low);
    playerSeed = [high, low];
    players?.seed(high, low);
  };
  showDisplays();
  await view.alignCaptions();
  // The window is laid out in a task of its own, and each canvas drawn in
  // another while the window stays invisible: it appears whole, once.
  await yieldToBrowser();
  root.style.visibility = "hidden";
  root.hidden = false;
  let starting = true, startSizes = null;
  fitToViewport(root, front.clientWidth, front.clientHeight, view.canvases, (sizes) => {
    if (starting)
      startSizes = sizes;
    else
      pictures.resize(sizes);
  });
  const drawn = startSizes;
  for (let area = 0; area < drawn.length && drawn === startSizes; area++) {
    await yieldToBrowser();
    pictures.draw(area, drawn[area]);
  }
  starting = false;
  // The viewport changed on the way.
  if (drawn !== startSizes)
    pictures.resize(startSizes);
  root.style.visibility = "";
  view.trackBar.focus();
  await view.placeTexts();
  setState("ready");
  askForPlayers = openPlayers;
  if (playersWanted)
    openPlayers();
  if (!oneFile)
    keepForOffline();
}

// Where the browser offers service workers (not over plain http from another
// host), one keeps the page's files for use offline. The one file needs
// none: it is whole wherever it is, and no engine gives a worker to a page
// opened from disk.
function keepForOffline() {
  navigator.serviceWorker?.register("serviceworker.js")
    .catch((error) => console.warn("Stubwell Prize will not work offline:", error));
}
