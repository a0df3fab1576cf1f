// What the window and the player's side build their elements with.

export function element(tag, attributes = {}, parent = null) {
  const e = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes))
    e.setAttribute(name, value);
  if (parent)
    parent.appendChild(e);
  return e;
}

export function place(e, area) {
  e.style.left = area.left + "px";
  e.style.top = area.top + "px";
  if (area.width !== undefined) {
    e.style.width = area.width + "px";
    e.style.height = area.height + "px";
  }
}

// The track bar's thumb is this wide; its centre stands over the tick of its
// position.
export const ThumbWidth = 13;
export const ThumbHeight = 20;
export const TrackInset = 2;

// A tick for every position of a track bar width pixels wide, on both
// sides, under the thumb's centre at that position. The thumb travels
// TrackInset pixels inside the panel's edges; the ticks are placed from
// inside its one-pixel border.
export function addTicks(ticks, width, minimum, maximum) {
  const travel = width - 2 * TrackInset - ThumbWidth;
  const range = maximum - minimum;
  for (let value = minimum; value <= maximum; ++value) {
    const tick = element("span", { class: value === minimum ? "tick first" : "tick" }, ticks);
    const offset = (value - minimum) / range * travel;
    tick.style.left = Math.floor(TrackInset - 1 + ThumbWidth / 2 + offset) + "px";
  }
}
