// The window fills a viewport larger than itself, keeping its proportions,
// centred both ways as the desktop window is in full screen, and never
// shrinks below its own size: a smaller viewport scrolls, from the window's
// top-left corner, and the browser's zoom still enlarges it.
//
// A viewport taller than wide and narrower than the window, as a phone's held
// upright, shows the window's items stacked in panels (panels.js) instead, at
// one scale for all: the largest at which the widest panel fits the width.
// The stack scrolls vertically. It never shrinks below one device pixel per
// window pixel; narrower than that, it scrolls sideways too.
//
// The window's top-left corner and the canvases sit on whole device pixels,
// so that the browser shows the canvases' pixels as they are, unresampled.
import { PanelStack } from "./panels.js";

// onPlaced gets the canvases' sizes in device pixels.
export function fitToViewport(root, width, height, canvases, onPlaced) {
  const html = document.documentElement;
  const frame = root.parentElement;
  // Made the first time the viewport is upright: where the window stays
  // whole, nothing is measured for panels, and nothing is moved back.
  let stack = null;
  let placed = "";

  function fit() {
    const ratio = devicePixelRatio;
    // The layout viewport, whatever pinch-zoom shows of it.
    const upright = html.clientHeight > html.clientWidth && html.clientWidth < width;
    html.classList.toggle("upright", upright);
    // Measured at the window's own size, before any zoom: upright, the
    // panels; otherwise with the scroll bars the window has at that size,
    // since enlarged, the page hides them, and zoomed, the window can bring
    // ones it will not have.
    root.style.zoom = "1";
    let scale, left, top;
    if (upright) {
      stack ??= new PanelStack(root);
      const widest = stack.widest();
      // Read after the class has reserved any scroll bar's room.
      const room = html.clientWidth;
      // Rounded down, so that rounding never adds a scroll bar.
      scale = Math.max(1 / ratio, Math.floor(room / widest * 1e4) / 1e4);
      const column = Math.max(widest, Math.floor(room / scale));
      root.style.width = column + "px";
      root.style.height = stack.stack(column) + "px";
      root.style.setProperty("--column", column + "px");
      left = 0;
      top = 0;
    } else {
      stack?.unstack();
      html.classList.remove("enlarged");
      root.style.width = width + "px";
      root.style.height = height + "px";
      scale = Math.max(1, Math.min(html.clientWidth / width, html.clientHeight / height));
      // Centred, on a whole device pixel.
      left = Math.max(0, Math.floor((html.clientWidth - width * scale) / 2 * ratio)) / ratio;
      top = Math.max(0, Math.floor((html.clientHeight - height * scale) / 2 * ratio)) / ratio;
    }
    // Enlarged, it fits the viewport exactly; a scroll bar from rounding
    // would only shrink it again.
    html.classList.toggle("enlarged", scale > 1);
    root.style.zoom = String(scale);
    // The notices grow with the window, for a projector's audience, but
    // never shrink with the panels.
    html.style.setProperty("--scale", String(Math.max(1, scale)));
    html.style.setProperty("--zoom", String(scale));
    // Margins of the frame around the window, which is not zoomed: offsets
    // of the window itself would be zoomed, and the engine's rounding of
    // that product can leave it a fraction of a pixel short. A margin, not
    // an offset, since an offset frame would reach past the viewport.
    frame.style.marginLeft = left + "px";
    frame.style.marginTop = top + "px";

    // In the window's pixels, which the zoom scales; device = window × s.
    const s = scale * ratio;
    const sizes = canvases.map(({ canvas, area }) => {
      const shift = stack?.shiftOf(canvas) ?? { x: 0, y: 0 };
      const x = area.left + shift.x, y = area.top + shift.y;
      const left = Math.round(x * s), top = Math.round(y * s);
      const right = Math.round((x + area.width) * s), bottom = Math.round((y + area.height) * s);
      canvas.style.left = left / s + "px";
      canvas.style.top = top / s + "px";
      canvas.style.width = (right - left) / s + "px";
      canvas.style.height = (bottom - top) / s + "px";
      return { width: right - left, height: bottom - top };
    });
    // A phone's toolbar that slides away resizes the viewport too, and
    // leaves every canvas as it was.
    const key = JSON.stringify(sizes);
    if (key !== placed) {
      placed = key;
      onPlaced(sizes);
    }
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
  // Labels are measured for the panels in the page's own face. Where a face
  // the window uses was still loading, the panels are measured again once it
  // has come; where none was, a second fit would only lay the whole window
  // out twice more.
  if (document.fonts.status !== "loaded") {
    document.fonts.ready.then(() => {
      if (html.classList.contains("upright"))
        fit();
    });
  }
}
