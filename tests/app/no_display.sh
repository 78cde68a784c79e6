#!/usr/bin/env bash
# no_display.sh PROGRAM: started where no display can be reached, the program says so in Catalan
# on standard error and ends with status 1, instead of Qt's abort.
set -uo pipefail
program="$1"
failed=0
# Each row: what it shows, then the environment it runs in.
rows=(
  "no display named|-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR"
  "a display nobody answers|-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:987"
  "X asked for by name|-u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=xcb"
)
for row in "${rows[@]}"; do
  what="${row%%|*}"
  # shellcheck disable=SC2086
  err=$(env ${row#*|} XAUTHORITY=/nonexistent timeout 30 "$program" 2>&1 >/dev/null)
  status=$?
  if [ "$status" -ne 1 ]; then
    echo "FAIL ($what): status $status, not 1"; failed=1
  fi
  if ! grep -q '^No hi ha cap pantalla gràfica: ' <<<"$err"; then
    echo "FAIL ($what): no Catalan message in: $err"; failed=1
  fi
  if grep -qi 'abort\|core dumped' <<<"$err"; then
    echo "FAIL ($what): $err"; failed=1
  fi
done
exit $failed
