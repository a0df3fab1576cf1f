// The window fills a viewport larger than itself, keeping its proportions,
// and never shrinks below its own size: a smaller viewport scrolls, and the
// browser's zoom still enlarges it.
//
// The window's top-left corner and the canvases sit on whole device pixels,
// so that the browser shows the canvases' pixels as they are, unresampled.

// onPlaced gets the canvases' sizes in device pixels.
export function fitToViewport(root, width, height, canvases, onPlaced) {
  function fit() {
    const scale = Math.max(1, Math.min(innerWidth / width, innerHeight / height));
    const ratio = devicePixelRatio;
    // Enlarged, it fits the viewport exactly; a scroll bar from rounding
    // would only shrink it again.
    document.documentElement.classList.toggle("enlarged", scale > 1);
    root.style.zoom = String(scale);
    // The notices grow with the window, for a projector's audience.
    document.documentElement.style.setProperty("--scale", String(scale));
    // Centred, on a whole device pixel; the zoom applies to the offset too.
    const left = Math.max(0, Math.floor((innerWidth - width * scale) / 2 * ratio)) / ratio;
    root.style.left = left / scale + "px";

    // In the window's pixels, which the zoom scales; device = window × s.
    const s = scale * ratio;
    const sizes = canvases.map(({ canvas, area }) => {
      const left = Math.round(area.left * s), top = Math.round(area.top * s);
      const right = Math.round((area.left + area.width) * s), bottom = Math.round((area.top + area.height) * s);
      canvas.style.left = left / s + "px";
      canvas.style.top = top / s + "px";
      canvas.style.width = (right - left) / s + "px";
      canvas.style.height = (bottom - top) / s + "px";
      return { width: right - left, height: bottom - top };
    });
    onPlaced(sizes);
  }
  addEventListener("resize", fit);
  // A move to a screen of another pixel density changes no size.
  function watchDensity() {
    matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener("change", () => {
      fit();
      watchDensity();
    }, { once: true });
  }
  watchDensity();
  fit();
}
