#!/usr/bin/env bash
# Runs one test program on a virtual X server of its own (with Mesa: the Material style draws nothing
# off screen). Tests run side by side; on a shared display one test's window takes the keyboard focus
# from another's and its keys go astray.
set -uo pipefail

pasta=$(mktemp -d)
mkfifo "$pasta/tela"
# -displayfd picks a free display number itself, so tests started together never race for one.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$pasta/tela" 2>"$pasta/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$pasta"' EXIT

if ! read -r -t 30 numero <"$pasta/tela"; then
  echo "Xvfb não iniciou:" >&2
  cat "$pasta/xvfb.log" >&2
  exit 1
fi

DISPLAY=":$numero" QT_QPA_PLATFORM=xcb "$@"
