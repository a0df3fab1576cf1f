// The page's message: why it cannot start, or that it is still loading.
// What the window's script and the page's script both say.

// tr(english) in the page's language, which the head's script set
// (head.js), from a table of texts by language that the build fills in from
// the catalogues (web/tools/boottexts.py).
export function translator(translations) {
  const language = document.documentElement.lang;
  return (english) => translations[language]?.[english] ?? english;
}

// The message alone, without the window even where it showed already
// (page.css hides it).
export function fail(text) {
  document.getElementById("message").textContent = text;
  document.documentElement.dataset.state = "failed";
  document.documentElement.style.backgroundColor = document.body.style.backgroundColor = "";
}
