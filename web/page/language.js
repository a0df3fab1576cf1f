// Which language the page speaks: the one named by ?lang= in its address,
// when it has a catalogue, else the first of the browser's languages that
// has one, else English. Nothing is stored: the next visit decides afresh.

// The primary subtag, in lower case: "fr-CA" and "FR" both name "fr".
function primary(tag) {
  return String(tag).split(/[-_]/)[0].toLowerCase();
}

// available lists the codes the module has catalogues for, "en" first.
export function chooseLanguage(available, search = location.search, preferred = navigator.languages ?? []) {
  const known = (tag) => available.includes(primary(tag));
  const asked = new URLSearchParams(search).get("lang");
  if (asked !== null && known(asked))
    return primary(asked);
  const first = preferred.find(known);
  return first === undefined ? "en" : primary(first);
}

// The decimal mark of language as the browser writes numbers in it.
export function decimalMark(language) {
  const part = new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === "decimal");
  return part ? part.value : ".";
}

