// The first of the page's scripts that fetch, run in its head: asks for the
// WebAssembly and compiles it while the rest of the page is parsed, and
// leaves the compiled module for the page's own script (files.js). It
// fetches the file gzipped, a third of its size, whether or not the server
// compresses what it sends. Where the browser cannot inflate, or the page is
// a file opened from disk, it leaves null: the loader then fetches the plain
// file itself.
globalThis.stubwellCompiled = typeof DecompressionStream !== "function" || typeof WebAssembly !== "object" ||
  typeof WebAssembly.compileStreaming !== "function" || location.protocol === "file:" ? null : (async () => {
    // Beside the page, or beside this script where it is a file of its own,
    // as the run's benchmark page loads it from the page's modules
    // (bench/web/run.html).
    const url = new URL("stubwell.wasm.gz", document.currentScript?.src || document.baseURI);
    const response = await fetch(url);
    if (!response.ok)
      throw new Error(`stubwell.wasm.gz: ${response.status} ${response.statusText}`);
    // A server that marks the file as gzip-encoded has the browser inflate
    // it on the way. Compiled as it is inflated.
    const bytes = new Uint8Array(await response.arrayBuffer());
    let body = new Blob([bytes]).stream();
    if (bytes[0] === 0x1f && bytes[1] === 0x8b)
      body = body.pipeThrough(new DecompressionStream("gzip"));
    return WebAssembly.compileStreaming(new Response(body, { headers: { "Content-Type": "application/wasm" } }));
  })();
// Its failure is the page script's to report, once it asks.
globalThis.stubwellCompiled?.catch(() => {});

// The poster and the logo in the page's language (head.js set it), asked
// for now rather than once the window's markup, parsed after the style
// sheet has come, names them (window.js).
for (const name of ["payout", "logo"]) {
  const language = document.documentElement.lang;
  const link = document.createElement("link");
  link.rel = "preload";
  link.as = "image";
  link.href = language === "en" ? `${name}.png` : `${name}-${language}.png`;
  document.head.append(link);
}
