#!/usr/bin/env bash
# Extracts the program's texts into po/stubwell.pot and merges them into
# every catalogue of po/LINGUAS, for translators to fill in:
#   scripts/update-po.sh            update the template and the catalogues
#   scripts/update-po.sh --pot F    only write the template to F
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

pot=po/stubwell.pot
[ "${1:-}" = --pot ] && pot=$2

# Sorted, so that the template does not change with the order find lists.
mapfile -t sources < <(find core front ui web/module -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
common=(--from-code=UTF-8 --sort-by-file --add-location=file --add-comments=TRANSLATORS:
  --package-name="Stubwell Prize" --package-version=1.0.0
  --msgid-bugs-address=quarnby@example.com --copyright-holder=Quarnby)
xgettext --language=C++ "${common[@]}" \
  --keyword= --keyword=Tr --keyword=N_ --keyword=TrN:1,2 --keyword=NP_:1,2 \
  --output="$pot" "${sources[@]}"
# The desktop entry's texts (the brand's Name, "Stubwell Prize", is not in
# its template) and the metainfo's, by the rules in packaging/its/ alone, by
# which the build merges the translations back (packaging/CMakeLists.txt);
# put after the program's, in the order of their files.
packaging=$(mktemp -d)
trap 'rm -rf "$packaging"' EXIT
xgettext --language=Desktop "${common[@]}" \
  --keyword= --keyword=Name --keyword=GenericName --keyword=Comment --keyword=Keywords \
  --output="$packaging/desktop.pot" packaging/org.example.StubwellPrize.desktop.in
xgettext --its=packaging/its/stubwell-metainfo.its "${common[@]}" \
  --output="$packaging/metainfo.pot" packaging/org.example.StubwellPrize.metainfo.xml.in
msgcat --use-first --output-file="$pot" "$pot" "$packaging/desktop.pot" "$packaging/metainfo.pot"
# The creation date alone would change the template at every run.
sed -i -e '/^"POT-Creation-Date:/d' -e 's/charset=CHARSET/charset=UTF-8/' "$pot"

[ "${1:-}" = --pot ] && exit 0
grep -v '^#' po/LINGUAS | while read -r code; do
  [ -n "$code" ] || continue
  msgmerge --quiet --update --backup=none --no-fuzzy-matching "po/$code.po" "$pot"
done
