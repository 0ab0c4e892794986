#!/usr/bin/env bash
# Re-renders the application icon's PNGs (hicolor sizes) from the SVG in this folder. Needs
# rsvg-convert (Debian: apt-get install -y librsvg2-bin). The PNGs are committed; the build does
# not run this script.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
for tamanho in 32 48 64 128 256; do
    rsvg-convert -w "$tamanho" -h "$tamanho" -f png -o "$here/br.com.norvak.norvak-$tamanho.png" "$here/br.com.norvak.norvak.svg"
done
