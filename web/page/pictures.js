// The board and the graphs. The WebAssembly build draws them at the
// canvases' own device pixels, so that the browser never stretches a bitmap:
// at the window's size and at whole multiples of it they are the window's
// pixels exactly.

export class Pictures {
  constructor(core, canvases) {
    this.core = core;
    this.contexts = canvases.map(({ canvas }) => canvas.getContext("2d"));
    this.canvases = canvases;
    // Views of the module's memory, made again only when it grows (which
    // replaces its buffer): a run's frames then allocate nothing, and the
    // collector stays out of them.
    this.buffer = null;
    this.rects = null;
    this.images = canvases.map(() => new Map());
  }

  // The canvases' sizes in device pixels, in the order of the canvases.
  // Setting a canvas's size clears it: each is then drawn whole.
  resize(sizes) {
    sizes.forEach((size, area) => this.draw(area, size));
  }

  // One canvas at its size in device pixels.
  draw(area, { width, height }) {
    const m = this.core.module;
    const { canvas } = this.canvases[area];
    canvas.width = width;
    canvas.height = height;
    const at = m._stubwell_picture(area, width, height);
    this.contexts[area].putImageData(new ImageData(new Uint8ClampedArray(m.HEAPU8.buffer, at, width * height * 4), width, height), 0, 0);
  }

  // The pixels that changed since the last painting, to each canvas.
  paint() {
    const m = this.core.module;
    const at = m._stubwell_frame();
    const buffer = m.HEAPU8.buffer;
    if (buffer !== this.buffer) {
      this.buffer = buffer;
      this.rects = new Int32Array(buffer, at, 15);
      this.images.forEach((images) => images.clear());
    }
    const r = this.rects;
    for (let area = 0, i = 0; area < 3; area++, i += 5) {
      const x = r[i], y = r[i + 1], w = r[i + 2], h = r[i + 3], bytes = r[i + 4];
      if (w > 0 && h > 0)
        this.contexts[area].putImageData(this.image(area, bytes, w, h), x, y);
    }
  }

  // An ImageData over the module's bytes, kept for the next frame with the
  // same bytes at that size: most frames change a rectangle of a size seen
  // before, and the board's frames put one of its sixteen ticket pictures.
  image(area, bytes, w, h) {
    const images = this.images[area];
    let sized = images.get(bytes);
    if (sized === undefined) {
      if (images.size >= 64)
        images.clear();
      sized = new Map();
      images.set(bytes, sized);
    }
    const key = w * 65536 + h;
    let image = sized.get(key);
    if (image === undefined) {
      if (sized.size >= 64)
        sized.clear();
      image = new ImageData(new Uint8ClampedArray(this.buffer, bytes, w * h * 4), w, h);
      sized.set(key, image);
    }
    return image;
  }
}
