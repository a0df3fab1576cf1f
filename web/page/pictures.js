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
  resize(sizes) {
    sizes.forEach(({ width, height }, area) => {
      const { canvas } = this.canvases[area];
      canvas.width = width;
      canvas.height = height;
    });
    this.paint();
  }

  paint() {
    this.canvases.forEach(({ canvas }, area) => {
      const { width, height } = canvas;
      const m = this.core.module;
      const at = m._stubwell_picture(area, width, height);
      const pixels = new Uint8ClampedArray(m.HEAPU8.buffer, at, width * height * 4);
      canvas.getContext("2d").putImageData(new ImageData(pixels, width, height), 0, 0);
    });
  }
}
