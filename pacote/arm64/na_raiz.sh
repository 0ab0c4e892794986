#!/usr/bin/env bash
# Runs a command as root inside the arm64 root that ./dev makes (Debian 12 with the cross tools and,
# through multiarch, the arm64 libraries), keeping the caller's environment and folder:
#     pacote/arm64/na_raiz.sh COMANDO [ARGUMENTOS...]           a command of the root (amd64)
#     pacote/arm64/na_raiz.sh --arm64 PROGRAMA [ARGUMENTOS...]  an arm64 program, under qemu
# The command sees the root's files, this machine's /dev and /tmp (temporary folders, the X server's
# socket) and the checkout at its own path. The mounts live in a mount namespace of the command's own:
# they go when it ends, however it ends, and this machine never sees them. The command keeps this
# process, so signals sent to it reach the program. The root: NORVAK_RAIZ_ARM64, or
# /var/cache/norvak-arm64.
set -euo pipefail
raiz=${NORVAK_RAIZ_ARM64:-/var/cache/norvak-arm64}
checkout=$(cd "$(dirname "$0")/../.." && pwd)
emulador=()
if [ "${1:-}" = --arm64 ]; then
  emulador=(/usr/bin/qemu-aarch64-static)
  shift
  # qemu runs this one program: another arm64 program it starts would not run. GStreamer's plugin
  # scanner is one, so GStreamer scans its plugins in the program's own process.
  export GST_REGISTRY_FORK=no
fi
exec unshare --mount --propagation private -- "$BASH" -c '
  set -e
  r=$1 checkout=$2 pasta=$3
  shift 3
  mount -t proc proc "$r/proc"
  mount --rbind /dev "$r/dev"
  mount --rbind /tmp "$r/tmp"
  mkdir -p "$r$checkout"
  mount --bind "$checkout" "$r$checkout"
  exec chroot "$r" /bin/sh -c "cd \"\$1\" 2>/dev/null || cd /; shift; exec \"\$@\"" _ "$pasta" "$@"
' _ "$raiz" "$checkout" "$PWD" "${emulador[@]}" "$@"
