#!/usr/bin/env bash
# installed_program_starts.sh PREFIX: the program installed there starts on a real X display and
# shows its title screen.
set -euo pipefail
prefix="$1"
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup installs it)"; exit 1; }
done
exec xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  # A real display, whatever platform the test run asks the other tests for.
  QT_QPA_PLATFORM=xcb "$1/bin/fitxes" &
  program=$!
  trap "kill $program 2>/dev/null" EXIT
  # Waits until a window of that title is mapped; the bound keeps a broken start from hanging.
  if timeout 60 xdotool search --sync --onlyvisible --name "^GENERACIÓ DE FITXES HTML$" >/dev/null; then
    kill -0 "$program" && echo "the title screen is up" && exit 0
  fi
  echo "FAIL: no title screen within 60 s"
  exit 1
' bash "$prefix"
