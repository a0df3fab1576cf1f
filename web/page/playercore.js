// The player's side's WebAssembly module: the exact chances, the sale of
// boxes to players and the view's texts and chart, from the program's own
// C++. Fetched when the view first opens; in the one file, its bytes wait
// gzipped in a block of their own that nothing reads before then.
import { decodeBase64 } from "./base64.js";
import createPlayerSide from "./stubwell-players.js";

const decoder = new TextDecoder();
const encoder = new TextEncoder();

const WasmName = "stubwell-players.wasm";

// What ends each slot of the view, and what a slot holds that has not
// changed.
const SlotEnd = "\x1f";
export const Unchanged = "\x1d";

async function inflate(bytes) {
  // A server that marks the file as gzip-encoded has the browser inflate it
  // on the way.
  if (bytes[0] !== 0x1f || bytes[1] !== 0x8b)
    return bytes;
  const inflated = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
  return new Uint8Array(await new Response(inflated).arrayBuffer());
}

// The bytes, or null where the loader is to fetch the plain file itself, as
// the window's module does.
async function wasmBytes() {
  const inline = document.getElementById("players-wasm");
  if (inline !== null)
    return inflate(decodeBase64(inline.textContent));
  if (typeof DecompressionStream !== "function")
    return null;
  const response = await fetch(new URL(WasmName + ".gz", document.baseURI));
  if (!response.ok)
    throw new Error(`${WasmName}.gz: ${response.status} ${response.statusText}`);
  return inflate(new Uint8Array(await response.arrayBuffer()));
}

export async function loadPlayerCore(language) {
  const binary = await wasmBytes();
  const m = await createPlayerSide(binary === null ? {} : { wasmBinary: binary });
  const text = (pointer) => {
    const heap = m.HEAPU8;
    return decoder.decode(heap.subarray(pointer, heap.indexOf(0, pointer)));
  };
  const write = (at, room, value) => {
    const bytes = encoder.encode(value);
    // One too long is passed as none, as the window's module takes it.
    const fits = bytes.length <= room ? bytes : new Uint8Array(0);
    m.HEAPU8.set(fits, at);
    m.HEAPU8[at + fits.length] = 0;
  };
  write(m._players_language_buffer(), m._players_language_size(), language);
  m._players_set_language();
  let markWritten = null;

  return {
    front: JSON.parse(text(m._players_front())),
    seed: (high, low) => m._players_seed(high >>> 0, low >>> 0),
    setTickets: (tickets) => m._players_set_tickets(tickets),
    startSale: () => m._players_sale_start(),
    sell: (count) => m._players_sell(count),
    // Returns the width set, within what the chart can take.
    setChartWidth: (width) => m._players_set_chart_width(width),
    // What the view shows now, slot by slot, in players_view's order; a
    // slot that has not changed since the last call is Unchanged.
    view(separator) {
      if (separator !== markWritten) {
        write(m._players_separator_buffer(), m._players_separator_size(), separator);
        markWritten = separator;
      }
      const slots = text(m._players_view()).split(SlotEnd);
      slots.pop();
      return slots;
    },
    saleEnded: () => text(m._players_sale_ended()),
    // The chart at width × height device pixels, as RGBA bytes.
    chart(width, height) {
      const at = m._players_chart(width, height);
      return new Uint8ClampedArray(m.HEAPU8.buffer, at, width * height * 4);
    },
    // The areas the last chart changed, x, y, width and height each, one
    // after another.
    chartChanged() {
      const at = m._players_chart_changed();
      const count = new Int32Array(m.HEAPU8.buffer, at, 1)[0];
      return new Int32Array(m.HEAPU8.buffer, at + 4, 4 * count);
    },
  };
}
