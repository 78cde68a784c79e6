#!/usr/bin/env bash
# player_action_opens_browser.sh PREFIX APP_ID: the desktop entry's player action opens the
# installed player in a web browser, even where this program is the default for text/html.
# Stand-ins for the program and the browser record what they are asked to open.
set -uo pipefail
prefix="$1"
app_id="$2"
for tool in xdg-open xdg-mime; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (xdg-utils)"; exit 1; }
done
entry="$prefix/share/applications/$app_id.desktop"
page="$prefix/share/fitxes/player/index.html"
# The Exec line of the player action.
action=$(sed -n '/^\[Desktop Action player\]/,/^\[/{s/^Exec=//p}' "$entry")
[ -n "$action" ] || { echo "FAIL: no player action in $entry"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/config" "$work/data/applications" "$work/home"
# The program as the desktop knows it, made the default for web pages.
cat >"$work/bin/fitxes-stand-in" <<STUB
#!/bin/sh
echo "\$@" >>"$work/program-opened"
STUB
cat >"$work/data/applications/$app_id.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Fitxes
Exec=$work/bin/fitxes-stand-in %f
MimeType=text/html;
DESKTOP
printf '[Default Applications]\ntext/html=%s.desktop\n' "$app_id" >"$work/config/mimeapps.list"

# Runs a command in the stand-in desktop alone, with BROWSER set to the first argument.
in_desktop() {
  local browser_env="$1"
  shift
  env -i HOME="$work/home" PATH="$work/bin:/usr/bin:/bin" XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/data" XDG_DATA_DIRS="$work/data" BROWSER="$browser_env" DISPLAY=:0 \
    "$@" >/dev/null 2>&1
}

failed=0
# Each row: what it shows, the browser's stand-in name, the BROWSER variable.
rows=(
  "Debian's chosen browser|x-www-browser|"
  "the user's BROWSER|my-browser|my-browser"
)
for row in "${rows[@]}"; do
  IFS='|' read -r what browser browser_env <<<"$row"
  rm -f "$work/program-opened" "$work/browser-opened"
  rm -f "$work/bin/x-www-browser" "$work/bin/my-browser"
  printf '#!/bin/sh\necho "$@" >>"%s/browser-opened"\n' "$work" >"$work/bin/$browser"
  chmod +x "$work/bin/"*
  # The check works on its own: xdg-open alone hands the page to the program's stand-in.
  in_desktop "" xdg-open "$page"
  if [ ! -s "$work/program-opened" ]; then
    echo "FAIL ($what): the set-up does not make the program the default for web pages"
    failed=1
  fi
  rm -f "$work/program-opened"
  # shellcheck disable=SC2086
  in_desktop "$browser_env" $action
  if [ -s "$work/program-opened" ]; then
    echo "FAIL ($what): the action opened the program: $(cat "$work/program-opened")"
    failed=1
  fi
  if [ "$(cat "$work/browser-opened" 2>/dev/null)" != "$page" ]; then
    echo "FAIL ($what): the browser was not asked for $page"
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "the player action opens a browser"
exit $failed
