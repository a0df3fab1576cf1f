// Starts the page, or says in it why it cannot start. The entry of the
// page's one script: scripts/web.sh bundles it with the modules it imports
// into a classic script, which also runs where a page opened as a file may
// load nothing else. The window's own script ran before it (window.js): it
// has shown the window, or said why the page cannot start.
import { start } from "./main.js";
import { fail, translator } from "./message.js";

{
  // This script's own texts in every language, which scripts/web.sh fills
  // in from the catalogues (web/tools/boottexts.py).
  const translations = {};
  const tr = translator(translations);
  const couldNotLoad = () => fail(tr("Stubwell Prize could not be loaded. Check the connection and reload the page."));

  const shown = globalThis.stubwellWindow;
  if (shown === undefined) {
    couldNotLoad();
  } else if (shown !== null) {
    start(shown).catch((error) => {
      console.error(error);
      couldNotLoad();
    });
  }
}
