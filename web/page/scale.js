// The window fills a viewport larger than itself, keeping its proportions,
// and never shrinks below its own size: a smaller viewport scrolls, and the
// browser's zoom still enlarges it.

export function fitToViewport(root, width, height, onChange) {
  let scale = 0;
  function fit() {
    const next = Math.max(1, Math.min(innerWidth / width, innerHeight / height));
    // Enlarged, it fits the viewport exactly; a scroll bar from rounding
    // would only shrink it again.
    document.documentElement.classList.toggle("enlarged", next > 1);
    if (next === scale)
      return;
    scale = next;
    root.style.zoom = String(scale);
    onChange?.(scale);
  }
  addEventListener("resize", fit);
  fit();
}
