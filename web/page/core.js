// The simulation, the texts and the pictures, from the WebAssembly build of
// the program's own C++: the page works none of them out itself.
import createStubwell from "./stubwell.js";
import { compiledWasm } from "./files.js";

const decoder = new TextDecoder();
const encoder = new TextEncoder();

export const Step = Object.freeze({ End: 0, Frame: 1, Notice: 2 });

export async function loadCore() {
  const compiled = await compiledWasm();
  let failed;
  const failure = new Promise((resolve, reject) => { failed = reject; });
  const m = await Promise.race([failure, createStubwell(compiled === null ? {} : {
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled), failed);
      return {};
    },
  })]);
  // Read the heap afresh each time: it is replaced when memory grows.
  const text = (pointer) => {
    const heap = m.HEAPU8;
    return decoder.decode(heap.subarray(pointer, heap.indexOf(0, pointer)));
  };

  function writeSeparator(separator) {
    const at = m._stubwell_separator_buffer();
    const room = m._stubwell_separator_size();
    const bytes = encoder.encode(separator);
    // One too long to be a character is passed as none: the core then
    // takes a full stop.
    const fits = bytes.length <= room ? bytes : new Uint8Array(0);
    m.HEAPU8.set(fits, at);
    m.HEAPU8[at + fits.length] = 0;
  }

  // The language the page's head chose (head.js), set before any text is
  // read, so that none is shown in another.
  const asked = document.documentElement.lang;
  const language = JSON.parse(text(m._stubwell_languages())).includes(asked) ? asked : "en";
  {
    const bytes = encoder.encode(language).subarray(0, m._stubwell_language_size());
    const at = m._stubwell_language_buffer();
    m.HEAPU8.set(bytes, at);
    m.HEAPU8[at + bytes.length] = 0;
    m._stubwell_set_language();
  }

  return {
    front: JSON.parse(text(m._stubwell_front())),
    // The 64-bit seed high * 2^32 + low.
    seed: (high, low) => m._stubwell_seed(high >>> 0, low >>> 0),
    startNewBox: () => m._stubwell_start_new_box(),
    buy(count, separator) {
      writeSeparator(separator);
      m._stubwell_buy(count);
    },
    next: () => m._stubwell_next(),
    notice: () => text(m._stubwell_notice()),
    display: (slot) => text(m._stubwell_display(slot)),
    trackBarPosition: (position) => m._stubwell_track_bar_position(position),
    buyCaption: (position) => text(m._stubwell_buy_caption(position)),
    runAnnouncement: () => text(m._stubwell_run_announcement()),
    description: (area) => text(m._stubwell_description(area)),
    module: m,
  };
}
