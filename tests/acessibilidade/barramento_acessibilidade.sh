#!/usr/bin/env bash
# Runs one test program with a session D-Bus of its own and AT-SPI's accessibility bus and registry on
# it (what a desktop session starts for a screen reader), then on a virtual X server of its own.
# Usage: barramento_acessibilidade.sh TELA_PROPRIA PROGRAMA [ARGS...]
set -uo pipefail
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${NORVAK_BARRAMENTO_PROPRIO:-}" ]; then
  NORVAK_BARRAMENTO_PROPRIO=1 exec dbus-run-session -- "$0" "$@"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately &
lancador=$!
trap 'kill "$lancador" 2>/dev/null; wait "$lancador" 2>/dev/null' EXIT
# The registry must be up before the program starts: a program registers with it once, at start.
for _ in $(seq 50); do
  /usr/bin/python3 -c 'import pyatspi; pyatspi.Registry.getDesktop(0).childCount' 2>/dev/null && break
  sleep 0.1
done
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
