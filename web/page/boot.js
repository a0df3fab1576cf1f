// Starts the page, or says in it why it cannot start. The entry of the
// page's one script: scripts/web.sh bundles it with the modules it imports
// into a classic script, which also runs where a page opened as a file may
// load nothing else.
import { start } from "./main.js";
import { oneFile } from "./files.js";

{
  const message = document.getElementById("message");

  // This script's own texts in every language, which scripts/web.sh fills in
  // from the catalogues (web/tools/boottexts.py): they show before the
  // module has loaded, or when it cannot. In the language that the head's
  // script chose (head.js).
  const translations = {};
  const language = document.documentElement.lang;
  const tr = (english) => translations[language]?.[english] ?? english;

  // The message alone, without the window even where it showed already.
  function fail(text) {
    message.textContent = text;
    document.documentElement.dataset.state = "failed";
    document.documentElement.style.backgroundColor = document.body.style.backgroundColor = "";
  }

  const viewport = document.getElementById("viewport");
  const width = Number(viewport.dataset.width), height = Number(viewport.dataset.height);

  if (location.protocol === "file:" && !oneFile) {
    fail(tr("Opened from disk, this page cannot load its other files, which browsers allow only to a page that a web server sends. Open stubwell-prize.html instead, in the same folder: it holds the whole of Stubwell Prize in one file."));
  } else if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fail(tr("Stubwell Prize needs WebAssembly, which this browser does not have or has turned off."));
  } else {
    const loadingLine = tr("Loading Stubwell Prize…");
    message.textContent = loadingLine;
    start({ language, width, height, waiting: (still) => { message.textContent = still ? loadingLine : ""; } })
      .catch((error) => {
        console.error(error);
        fail(tr("Stubwell Prize could not be loaded. Check the connection and reload the page."));
      });
  }
}
