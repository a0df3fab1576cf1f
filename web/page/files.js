// Where the page's files are: beside the page when it is served, or inside
// it in stubwell-prize.html, the one file that carries the whole program
// (web/tools/onefile.py). There a data block before the window holds every
// picture as a data: URL and the WebAssembly as base64: a page opened from
// disk may not fetch the files beside it, and the file is handed round
// alone.
import { decodeBase64 } from "./base64.js";

// Read once, by whichever of the page's scripts asks first: the window's
// own (window.js) or the page's.
function readTable() {
  const inline = document.getElementById("files");
  return inline === null ? null : JSON.parse(inline.textContent);
}
const table = (globalThis.stubwellFiles ??= readTable());

export const oneFile = table !== null;

// The address of one of the page's files.
export const fileAddress = (name) => (table === null ? name : table[name]);

// The WebAssembly compiled, or null where the loader is to fetch
// stubwell.wasm itself: the served page's first script started it
// (early.js), the one file compiles its own copy. That copy no server can
// hold back, as the tests of the window shown before it hold the served
// page's: a test may set stubwellHeldBack, a promise, before the page's
// scripts run (tests/web/onefile.test.mjs).
export async function compiledWasm() {
  if (table !== null) {
    await globalThis.stubwellHeldBack;
    return WebAssembly.compile(decodeBase64(table["stubwell.wasm"]));
  }
  return (await globalThis.stubwellCompiled) ?? null;
}
