// The decimal mark of language as the browser writes numbers in it.
export function decimalMark(language) {
  const part = new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === "decimal");
  return part ? part.value : ".";
}

