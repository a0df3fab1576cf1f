// The board and the graphs. The WebAssembly build draws them, at the
// canvases' own device pixels, so that the browser never stretches a bitmap:
// at the window's size and at whole multiples of it they are the window's
// pixels exactly.

export class Pictures {
  constructor(core, canvases) {
    this.core = core;
    this.canvases = canvases;
    this.sizes = canvases.map((c) => ({ width: c.area.width, height: c.area.height }));
    this.observed = new Promise((resolve) => {
      let waiting = canvases.length;
      this.observer = new ResizeObserver((entries) => {
        for (const entry of entries) {
          const area = canvases.findIndex((c) => c.canvas === entry.target);
          this.sizes[area] = deviceSize(entry, canvases[area]);
          this.paintArea(area);
        }
        waiting -= entries.length;
        if (waiting <= 0)
          resolve();
      });
    });
    for (const c of canvases) {
      try {
        this.observer.observe(c.canvas, { box: "device-pixel-content-box" });
      } catch {
        this.observer.observe(c.canvas);
      }
    }
  }

  // Resolves once every canvas has been painted at its size.
  ready() {
    return this.observed;
  }

  paint() {
    this.canvases.forEach((_, area) => this.paintArea(area));
  }

  paintArea(area) {
    const { canvas } = this.canvases[area];
    const { width, height } = this.sizes[area];
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    const m = this.core.module;
    const at = m._stubwell_picture(area, width, height);
    const pixels = new Uint8ClampedArray(m.HEAPU8.buffer, at, width * height * 4);
    canvas.getContext("2d").putImageData(new ImageData(pixels, width, height), 0, 0);
  }
}

// The canvas's size in device pixels, where the browser says it; otherwise
// worked out from its size on the page.
function deviceSize(entry, c) {
  const box = entry.devicePixelContentBoxSize?.[0];
  if (box)
    return { width: box.inlineSize, height: box.blockSize };
  const rect = c.canvas.getBoundingClientRect();
  return {
    width: Math.round(rect.width * devicePixelRatio),
    height: Math.round(rect.height * devicePixelRatio),
  };
}
