#!/usr/bin/env bash
# Re-renders the program's PNG pictures (one folder up) from the SVG sources in
# this folder. Needs rsvg-convert (Debian: apt-get install -y librsvg2-bin).
# The PNGs are committed; the build does not run this script.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$(dirname "$here")"

if ! command -v rsvg-convert >/dev/null 2>&1; then
    echo "rsvg-convert not found: apt-get install -y librsvg2-bin" >&2
    exit 1
fi

# name  width  height  (each width/height keeps the SVG's own aspect ratio)
render() {
    rsvg-convert -w "$2" -h "$3" -f png -o "$out/$1.png" "$here/$1.svg"
    echo "rendered $1.png ($2x$3)"
}

render norvak_light          600 200
render splash                400 400
render profile               256 256
render dashboard-icon        256 256
render dialog-question-icon  256 256
render dialog-info-icon      256 256
render dialog-error-icon     256 256
