// Run as soon as the window's markup is parsed (web/tools/windowmarkup.py
// puts it after it): names the poster and the logo, which carry words, in
// the page's language, which the head's script set (head.js), so that they
// load with the rest of the window rather than once the page's script runs.
// Each language other than English has its own rendering of them,
// "payout-fr.png" for French. In the one file they come from its table of
// files (files.js), which it puts before the window.
{
  const language = document.documentElement.lang;
  const suffix = language === "en" ? "" : "-" + language;
  const inline = document.getElementById("files");
  const table = inline === null ? null : JSON.parse(inline.textContent);
  globalThis.stubwellFiles = table;
  for (const [id, name] of [["Image1", "payout"], ["Image2", "logo"]]) {
    const file = `${name}${suffix}.png`;
    document.getElementById(id).src = table === null ? file : table[file];
  }
}
