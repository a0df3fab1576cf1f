// Starts the page, or says in it why it cannot start. A classic script, so
// that it also runs where module scripts are refused (a page opened as a
// file).
"use strict";

(function () {
  const message = document.getElementById("message");

  function fail(text) {
    message.textContent = text;
    document.documentElement.dataset.state = "failed";
  }

  // The layout viewport. Held upright, a phone's is its own width, and the
  // page stacks the window's items to fit it (scale.js). Otherwise a phone
  // shows the whole window at first: the layout viewport is as wide as the
  // window, or wider where the screen is wider than the window's
  // proportions. Worked out again whenever the viewport changes shape, as
  // when the phone is turned. Pinch-zoom stays.
  const viewport = document.getElementById("viewport");
  const width = Number(viewport.dataset.width), height = Number(viewport.dataset.height);
  function fitViewport() {
    const html = document.documentElement;
    // Either way round, as the screen's sides do not swap everywhere.
    const aspect = Math.max(screen.width, screen.height) / Math.min(screen.width, screen.height);
    let content = "width=" + width;
    if (html.clientHeight > html.clientWidth)
      content = "width=device-width";
    else if (aspect > width / height)
      content = "width=" + Math.ceil(height * aspect);
    if (viewport.content !== content)
      viewport.content = content;
  }
  addEventListener("resize", fitViewport);
  fitViewport();

  if (location.protocol === "file:") {
    fail("Stubwell Prize cannot run from a file opened in the browser, which refuses to load its WebAssembly "
      + "that way. Serve the folder from a web server instead, for example with ./run.sh --web, and open "
      + "the address it prints.");
    return;
  }
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fail("Stubwell Prize needs WebAssembly, which this browser does not have or has turned off.");
    return;
  }
  message.textContent = "Loading Stubwell Prize\u2026";
  import("./main.js")
    .then((main) => main.start())
    .then(() => { message.textContent = ""; })
    .catch((error) => {
      console.error(error);
      fail("Stubwell Prize could not be loaded. Check the connection and reload the page.");
    });
})();
