// What is pressed on the window between its first frame and the page's
// script, which comes later (window.js): kept, with what the browser would
// do by itself held back wherever the page's own listeners hold it back,
// then played back to those listeners, in order, once they are there. From
// them it waits for the WebAssembly as any input before ready does.
//
// Kept: a click on a button or on the poster, be it made by a pointer or by
// Enter or Space; the keys that the track bar takes, pressed on it; the
// buttons' marked letters and P; a pointer pressed on the track bar, until
// it is let go; a value set on the track bar, as a screen reader sets it.
// Every other key, and every key with Ctrl or Meta, stays the browser's:
// Tab moves the focus as it would.
import { trackBarKeys } from "./trackbar.js";

const PlayersKey = "p";

// Returns take(), which stops keeping and gives what was kept.
export function keepInput(root, { trackBar, poster, shortcuts }) {
  const kept = [];
  const listening = [];
  function listen(target, type, handler, options) {
    target.addEventListener(type, handler, options);
    listening.push([target, type, handler, options]);
  }

  const letters = new Set([...Object.keys(shortcuts), PlayersKey]);
  listen(document, "keydown", (event) => {
    if (event.ctrlKey || event.metaKey)
      return;
    const step = event.target === trackBar && !event.altKey && trackBarKeys.has(event.key);
    if (!step && !letters.has(event.key.toLowerCase()))
      return;
    event.preventDefault();
    const { key, code, shiftKey, altKey } = event;
    kept.push({ type: "keydown", target: event.target, init: { key, code, shiftKey, altKey } });
  }, true);

  listen(document, "click", (event) => {
    const pressed = event.target instanceof Element ? event.target.closest("button") : null;
    if (pressed !== null && root.contains(pressed))
      kept.push({ type: "click", target: pressed });
    else if (event.target === poster)
      kept.push({ type: "click", target: poster });
  }, true);

  // A press on the track bar moves it by the browser's own rule unless held
  // back, as the track bar's own listeners hold it back (trackbar.js).
  let pressed = null;
  const keepPointer = (event) => {
    const { pointerId, pointerType, isPrimary, button, buttons, clientX, clientY } = event;
    kept.push({ type: event.type, target: trackBar, init: { pointerId, pointerType, isPrimary, button, buttons, clientX, clientY } });
  };
  listen(trackBar, "pointerdown", (event) => {
    if (event.button !== 0)
      return;
    event.preventDefault();
    trackBar.focus({ preventScroll: true });
    pressed = event.pointerId;
    // The rest of a drag comes to the track bar, and to its own listeners
    // once they are there.
    trackBar.setPointerCapture(pressed);
    keepPointer(event);
  });
  for (const type of ["pointermove", "pointerup", "pointercancel"]) {
    listen(trackBar, type, (event) => {
      if (event.pointerId !== pressed)
        return;
      if (type !== "pointermove")
        pressed = null;
      keepPointer(event);
    });
  }
  const cancel = (event) => {
    if (event.cancelable)
      event.preventDefault();
  };
  for (const type of ["touchstart", "touchmove", "touchend"])
    listen(trackBar, type, cancel, { passive: false });
  const shown = trackBar.value;
  listen(trackBar, "input", () => {
    kept.push({ type: "input", target: trackBar, value: trackBar.value });
    trackBar.value = shown;
  });

  return function take() {
    for (const [target, type, handler, options] of listening)
      target.removeEventListener(type, handler, options);
    return kept;
  };
}

// Plays what was kept back to the page's listeners: each key to the element
// that had the focus when it was pressed, with the focus then given back.
export function playBack(kept) {
  const focused = document.activeElement;
  for (const { type, target, init, value } of kept) {
    if (!target.isConnected)
      continue;
    if (type === "click") {
      target.click();
    } else if (type === "input") {
      target.value = value;
      target.dispatchEvent(new Event("input", { bubbles: true }));
    } else if (type === "keydown") {
      if (target !== document.activeElement && target instanceof HTMLElement)
        target.focus({ preventScroll: true });
      target.dispatchEvent(new KeyboardEvent(type, { ...init, bubbles: true, cancelable: true }));
    } else {
      target.dispatchEvent(new PointerEvent(type, { ...init, bubbles: true, cancelable: true }));
    }
  }
  if (focused instanceof HTMLElement && focused !== document.activeElement)
    focused.focus({ preventScroll: true });
}
