// The track bar as the window's behaves: arrows step by 1, Page Up and Page
// Down by the page step, Home and End go to the ends; a click in the channel
// beside the thumb pages toward the click, and dragging the thumb follows the
// pointer, be it a mouse, a finger or a pen. Every key and click notifies a
// change, also when the position stays where it was; the caller runs the
// track bar rule on it.
//
// notify(position) is called with the position the operation asks for, at
// the time the operation is handled: act(operation) may hold it back until a
// purchase run has ended.

// Where each key moves a track bar at value, with its page step and ends.
const Moves = {
  ArrowRight: (value) => value + 1,
  ArrowUp: (value) => value + 1,
  ArrowLeft: (value) => value - 1,
  ArrowDown: (value) => value - 1,
  PageUp: (value, pageStep) => value + pageStep,
  PageDown: (value, pageStep) => value - pageStep,
  Home: (value, pageStep, minimum) => minimum,
  End: (value, pageStep, minimum, maximum) => maximum,
};

// The keys that a track bar takes, without Alt, Ctrl or Meta.
export const trackBarKeys = new Set(Object.keys(Moves));

// A click beside the thumb's band, on the ticks, moves nothing but notifies
// all the same.
export function attachTrackBar(input, { pageStep, thumbWidth, thumbHeight, inset, width, act, notify }) {
  const minimum = Number(input.min), maximum = Number(input.max);
  const value = () => input.valueAsNumber;

  input.addEventListener("keydown", (event) => {
    const move = Moves[event.key];
    if (!move || event.altKey || event.ctrlKey || event.metaKey)
      return;
    event.preventDefault();
    act(() => notify(clamp(move(value(), pageStep, minimum, maximum))));
  });

  function clamp(position) {
    return Math.min(maximum, Math.max(minimum, position));
  }

  // The geometry in client pixels, which the page's enlargement scales.
  // The thumb travels inside the panel, inset pixels from each side.
  function geometry() {
    const rect = input.getBoundingClientRect();
    const scale = rect.width / width;
    const thumb = thumbWidth * scale;
    const left = rect.left + inset * scale, travel = rect.width - 2 * inset * scale - thumb;
    const centreOf = (position) => left + thumb / 2 + (position - minimum) / (maximum - minimum) * travel;
    const positionAt = (x) => clamp(minimum + Math.round((x - left - thumb / 2) / travel * (maximum - minimum)));
    const middle = rect.top + rect.height / 2, half = thumbHeight * scale / 2;
    const inBand = (y) => y >= middle - half && y < middle + half;
    return { thumb, centreOf, positionAt, inBand };
  }

  let grab = null;

  input.addEventListener("pointerdown", (event) => {
    if (event.button !== 0 || input.disabled)
      return;
    event.preventDefault();
    // The pointer is on the track bar already: focusing it must not scroll
    // the page, which a zoomed page would do to show all of the track bar.
    input.focus({ preventScroll: true });
    const g = geometry();
    const centre = g.centreOf(value());
    if (!g.inBand(event.clientY)) {
      act(() => notify(value()));
    } else if (Math.abs(event.clientX - centre) <= g.thumb / 2) {
      grab = event.clientX - centre;
      // A press kept from before the page's script came (earlyinput.js)
      // is played back with the pointer maybe up and gone already.
      try {
        input.setPointerCapture(event.pointerId);
      } catch {}
      act(() => notify(value()));
    } else {
      const toward = event.clientX < centre ? -pageStep : pageStep;
      act(() => notify(clamp(value() + toward)));
    }
  });

  input.addEventListener("pointermove", (event) => {
    if (grab === null)
      return;
    const x = event.clientX - grab;
    act(() => notify(geometry().positionAt(x)));
  });

  const release = () => {
    if (grab === null)
      return;
    grab = null;
    act(() => notify(value()));
  };
  input.addEventListener("pointerup", release);
  input.addEventListener("pointercancel", release);
  input.addEventListener("lostpointercapture", release);

  // A touch on a range also moves it by the browser's own rule, to the
  // finger, once the pointer events above have been handled, and that move
  // would come through the input event below as a second change. Cancelling
  // the touch events leaves the pointer events alone to act, as for a mouse.
  // The page still scrolls and zooms from anywhere else: touch-action keeps
  // the browser's gestures off the track bar only.
  const cancel = (event) => {
    if (event.cancelable)
      event.preventDefault();
  };
  for (const type of ["touchstart", "touchmove", "touchend"])
    input.addEventListener(type, cancel, { passive: false });

  // A change that comes some other way, as from a screen reader setting the
  // value, goes through the rule too.
  let shown = value();
  input.addEventListener("input", () => {
    const wanted = value();
    input.value = shown;
    act(() => notify(wanted));
  });
  return {
    set(position) {
      shown = position;
      input.value = position;
    },
  };
}
