// The page's first script, inline at the top of its head, run before the
// window's markup is parsed and waiting on nothing: sets the page's language,
// which the style sheet's :lang() rules show the window's texts in, and the
// layout viewport. The language, which the page's script then takes: the
// one named by ?lang= in its address, when it has a catalogue, else the
// first of the browser's languages that has one, else English, from the
// catalogues the build names here (web/tools/preloads.py). Nothing is
// stored: the next visit decides afresh.
{
  const languages = ["en"];
  const primary = (tag) => String(tag).split(/[-_]/)[0].toLowerCase();
  const known = (tag) => languages.includes(primary(tag));
  const asked = new URLSearchParams(location.search).get("lang");
  document.documentElement.lang = primary(asked !== null && known(asked) ? asked : (navigator.languages ?? []).find(known) ?? "en");

  // The layout viewport. Held upright, a phone's is its own width, and the
  // page stacks the window's items to fit it (scale.js). Otherwise a phone
  // shows the whole window at first: the layout viewport is as wide as the
  // window, or wider where the screen is wider than the window's
  // proportions. Worked out again whenever the viewport changes shape, as
  // when the phone is turned. Pinch-zoom stays.
  const viewport = document.getElementById("viewport");
  const width = Number(viewport.dataset.width), height = Number(viewport.dataset.height);
  const fitViewport = () => {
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
  };
  addEventListener("resize", fitViewport);
  fitViewport();

  // The page's script failing to load, which may be known before the
  // script that would say so (window.js) has run, as soon as the style
  // sheet is in.
  globalThis.stubwellScriptFailed = new Promise((resolve) => {
    addEventListener("error", (event) => {
      if (event.target instanceof HTMLScriptElement && event.target.getAttribute("src") === "page.js")
        resolve();
    }, true);
  });

  // The window's face (page.css), which every text waits for, begins to load
  // now where the style sheet is in already, as the one file's is: an
  // engine loads a face only once a text needs it. Served, the face is
  // asked for beside this script and loads with the style sheet.
  document.fonts?.load("1em 'Stubwell Sans'").catch(() => {});
}
