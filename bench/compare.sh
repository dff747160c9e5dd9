#!/usr/bin/env bash
# Times the drawing scenes through libVexa's OSMesa-compatible library and through Mesa's
# llvmpipe (Debian's libosmesa6, one thread), both pinned to one core, and prints the ratio.
# Usage: bench/compare.sh [x86-64|i386] [SCENE...]   (CORE=N picks the core, default 2)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=x86-64
case "${1:-}" in x86-64|i386) flavour=$1; shift ;; esac
core=${CORE:-2}
case "$flavour" in
  x86-64) arch=x86_64-linux-gnu; pkg=libosmesa6 ;;
  i386)   arch=i386-linux-gnu;   pkg=libosmesa6:i386 ;;
esac
mesa=/usr/lib/$arch/libOSMesa.so.8
if [ ! -e "$mesa" ]; then
  if [ "$(id -u)" != 0 ]; then echo "compare.sh: install $pkg (as root: apt-get install $pkg)" >&2; exit 1; fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$pkg" >/dev/null
fi
bash "$root/scripts/build.sh" "$flavour" >/dev/null
build="$root/build/$flavour"
ours=$(find "$build" -name 'libOSMesa.so.8' -not -path '*/CMakeFiles/*' | head -n 1)
[ -n "$ours" ] || { echo "compare.sh: libOSMesa.so.8 was not built in $build" >&2; exit 1; }
tool="$build/bench/vexa_scenes"
theirs=$(LP_NUM_THREADS=1 taskset -c "$core" "$tool" "$mesa" "$@")
mine=$(taskset -c "$core" "$tool" "$ours" "$@")
echo "scene ($flavour, core $core, ms per frame)   libVexa   llvmpipe-1   ratio"
awk 'NR == FNR { theirs[$1] = $2; next }
     { printf "%-40s %9.3f %12.3f %7.2f\n", $1, $2, theirs[$1], $2 / theirs[$1] }' \
  <(printf '%s\n' "$theirs") <(printf '%s\n' "$mine")
