#!/usr/bin/env bash
# installed_program_exports.sh PREFIX SHEET: the installed program, moved out of the build folder,
# exports a one-file page with the player installed beside it, and names where it looked once
# that player is gone.
set -euo pipefail
prefix="$1"
sheet="$2"
moved="$(mktemp -d)"
trap 'rm -rf "$moved"' EXIT
cp -a "$prefix/." "$moved/"
"$moved/bin/fitxes" --export-html "$moved/pagina.html" "$sheet"
grep -q 'id="fitxes-fitxa"' "$moved/pagina.html" || { echo "FAIL: the page carries no sheet"; exit 1; }
rm -rf "$moved/share/fitxes/player"
if "$moved/bin/fitxes" --export-html "$moved/altra.html" "$sheet" 2>"$moved/errors"; then
  echo "FAIL: an export without its player succeeded"; exit 1
fi
grep -qF "$moved/share/fitxes/player" "$moved/errors" || {
  echo "FAIL: the error does not say where it looked:"; cat "$moved/errors"; exit 1; }
[ ! -e "$moved/altra.html" ] || { echo "FAIL: a page was written without its player"; exit 1; }
echo "the installed program exports with its own player"
