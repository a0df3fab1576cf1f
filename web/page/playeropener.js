// Opens the player's side over the window. Its script and module come only
// when it first opens, so that the window's start neither fetches nor
// parses them: served, players.js beside the page; in the one file, a block
// of script text that nothing runs until then, allowed by its hash in the
// file's content policy.

let loading = null;

function loadScript() {
  return new Promise((resolve, reject) => {
    const script = document.createElement("script");
    const started = () => {
      if (globalThis.stubwellPlayerSide)
        resolve(globalThis.stubwellPlayerSide);
      else
        reject(new Error("players.js did not start"));
    };
    const inline = document.getElementById("players-code");
    if (inline !== null) {
      script.textContent = inline.textContent;
      document.head.appendChild(script);
      started();
    } else {
      script.src = new URL("players.js", document.baseURI).href;
      script.addEventListener("load", started);
      script.addEventListener("error", () => reject(new Error("players.js could not be loaded")));
      document.head.appendChild(script);
    }
  });
}

// The view, made once. seed is the last one the page's seed hook gave, or
// null for the view's own from the clock.
export function playerSide(options) {
  if (loading === null) {
    loading = loadScript().then((code) => code.create(options));
    // A failed load may be tried again at the next opening.
    loading.catch(() => { loading = null; });
  }
  return loading;
}
