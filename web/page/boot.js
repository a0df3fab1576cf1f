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
  // module has loaded, or when it cannot. The language is chosen as
  // language.js chooses it.
  const translations = {};
  const primary = (tag) => String(tag).split(/[-_]/)[0].toLowerCase();
  const known = (tag) => primary(tag) === "en" || Object.hasOwn(translations, primary(tag));
  const asked = new URLSearchParams(location.search).get("lang");
  const language = primary(asked !== null && known(asked) ? asked : (navigator.languages ?? []).find(known) ?? "en");
  document.documentElement.lang = language;
  const tr = (english) => (language === "en" ? english : translations[language]?.[english] ?? english);

  // The message alone, without the window even where it showed already.
  function fail(text) {
    message.textContent = text;
    document.documentElement.dataset.state = "failed";
    document.documentElement.style.backgroundColor = document.body.style.backgroundColor = "";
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
