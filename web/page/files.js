// Where the page's files are: beside the page when it is served, or inside
// it in stubwell-prize.html, the one file that carries the whole program
// (web/tools/onefile.py). There a data block holds every picture as a data:
// URL and the WebAssembly as base64: a page opened from disk may not fetch
// the files beside it, and the file is handed round alone.
import { decodeBase64 } from "./base64.js";

// Read once, by the script that names the window's pictures
// (windowpictures.js).
const table = globalThis.stubwellFiles ?? null;

export const oneFile = table !== null;

// The WebAssembly compiled, or null where the loader is to fetch
// stubwell.wasm itself: the served page's first script started it
// (early.js), the one file compiles its own copy.
export async function compiledWasm() {
  if (table !== null)
    return WebAssembly.compile(decodeBase64(table["stubwell.wasm"]));
  return (await globalThis.stubwellCompiled) ?? null;
}

