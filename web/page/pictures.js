// The board and the graphs. The WebAssembly build draws them at the
// canvases' own device pixels, so that the browser never stretches a bitmap:
// at the window's size and at whole multiples of it they are the window's
// pixels exactly.

export class Pictures {
  constructor(core, canvases) {
    this.core = core;
    this.canvases = canvases;
  }

  // The canvases' sizes in device pixels, in the order of the canvases.
  // Setting a canvas's size clears it: each is then drawn whole.
  resize(sizes) {
    sizes.forEach(({ width, height }, area) => {
      const { canvas } = this.canvases[area];
      canvas.width = width;
      canvas.height = height;
    });
    this.paint(true);
  }

  // Only the pixels that changed since the last painting go to a canvas,
  // unless all of them are asked for.
  paint(all = false) {
    const m = this.core.module;
    this.canvases.forEach(({ canvas }, area) => {
      const { width, height } = canvas;
      const at = m._stubwell_picture(area, width, height);
      const context = canvas.getContext("2d");
      if (all) {
        context.putImageData(new ImageData(new Uint8ClampedArray(m.HEAPU8.buffer, at, width * height * 4), width, height), 0, 0);
        return;
      }
      const [x, y, w, h, bytes] = new Int32Array(m.HEAPU8.buffer, m._stubwell_picture_changed(area), 5);
      if (w > 0 && h > 0)
        context.putImageData(new ImageData(new Uint8ClampedArray(m.HEAPU8.buffer, bytes, w * h * 4), w, h), x, y);
    });
  }
}
