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

  // A phone shows the whole window at first: the layout viewport is as wide
  // as the window, or wider where the screen is wider than the window's
  // proportions. Pinch-zoom stays.
  const viewport = document.getElementById("viewport");
  const width = Number(viewport.dataset.width), height = Number(viewport.dataset.height);
  const aspect = screen.width / screen.height;
  if (aspect > width / height)
    viewport.content = "width=" + Math.ceil(height * aspect);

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
