// Where the page's files are: beside the page when it is served, or inside
// it in stubwell-prize.html, the one file that carries the whole program
// (web/tools/onefile.py). There a data block holds every picture as a data:
// URL and the WebAssembly as base64: a page opened from disk may not fetch
// the files beside it, and the file is handed round alone.
const inline = document.getElementById("files");
const table = inline === null ? null : JSON.parse(inline.textContent);

export const oneFile = table !== null;

// The address of the page's file of that name.
export function fileUrl(name) {
  return table === null ? name : table[name];
}

// The WebAssembly's bytes, or null where the loader is to fetch
// stubwell.wasm itself. The served page fetches it gzipped, a third of its
// size, whether or not the server compresses what it sends; a browser that
// cannot inflate it takes the plain file.
export async function wasmBytes() {
  if (table !== null)
    return decodeBase64(table["stubwell.wasm"]);
  if (typeof DecompressionStream !== "function")
    return null;
  const response = await fetch(new URL("stubwell.wasm.gz", import.meta.url));
  if (!response.ok)
    throw new Error(`stubwell.wasm.gz: ${response.status} ${response.statusText}`);
  const bytes = new Uint8Array(await response.arrayBuffer());
  // A server that marks the file as gzip-encoded has the browser inflate it
  // on the way.
  if (bytes[0] !== 0x1f || bytes[1] !== 0x8b)
    return bytes;
  const inflated = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
  return new Uint8Array(await new Response(inflated).arrayBuffer());
}

function decodeBase64(base64) {
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++)
    bytes[i] = text.charCodeAt(i);
  return bytes;
}
