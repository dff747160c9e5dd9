#!/usr/bin/env bash
# Times the drawing scenes through libVexa and through Mesa's llvmpipe (one thread), both pinned
# to one core, and prints the ratio. By default off-screen, through libVexa's OSMesa-compatible
# library and Debian's libosmesa6; with --egl each frame is shown in a window of an Xvfb started
# here, through libVexa's libEGL.so.1 and Debian's EGL (x86-64 only).
# Usage: bench/compare.sh [x86-64|i386] [--egl] [SCENE...]   (CORE=N picks the core, default 2)
# VEXA_SCENES_FORMAT=rgba times rendering into R, G, B, A bytes instead of B, G, R, A.
# THREADS=N runs both with N rasterizer threads (ZGL_THREADS, LP_NUM_THREADS) on the cores of
# CORES (default 0-9); THREADS=default leaves both at their own default.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=x86-64
case "${1:-}" in x86-64|i386) flavour=$1; shift ;; esac
mode=osmesa
if [ "${1:-}" = --egl ]; then mode=egl; shift; fi
core=${CORE:-2}
threads=${THREADS:-1}
if [ "$threads" != 1 ]; then core=${CORES:-0-9}; fi
case "$flavour" in
  x86-64) arch=x86_64-linux-gnu; pkg=libosmesa6 ;;
  i386)   arch=i386-linux-gnu;   pkg=libosmesa6:i386 ;;
esac
if [ "$mode" = egl ]; then
  mesa=/usr/lib/$arch/libEGL.so.1
  pkg=libegl-mesa0
else
  mesa=/usr/lib/$arch/libOSMesa.so.8
fi
if [ ! -e "$mesa" ]; then
  if [ "$(id -u)" != 0 ]; then echo "compare.sh: install $pkg (as root: apt-get install $pkg)" >&2; exit 1; fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$pkg" >/dev/null
fi
bash "$root/scripts/build.sh" "$flavour" >/dev/null
build="$root/build/$flavour"
if [ "$mode" = egl ]; then
  ours="$build/lib/vexa/libEGL.so.1"
  tool="$build/bench/vexa_egl_frames"
  numberfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$numberfile" 2>/dev/null &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null; rm -f "$numberfile"' EXIT
  for _ in $(seq 100); do grep -q . "$numberfile" && break; sleep 0.1; done
  grep -q . "$numberfile" || { echo "compare.sh: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=:$(head -n 1 "$numberfile") LIBGL_ALWAYS_SOFTWARE=1
else
  ours=$(find "$build" -name 'libOSMesa.so.8' -not -path '*/CMakeFiles/*' | head -n 1)
  tool="$build/bench/vexa_scenes"
fi
[ -e "$ours" ] && [ -x "$tool" ] || { echo "compare.sh: $mode libraries were not built in $build" >&2; exit 1; }
if [ "$threads" = default ]; then
  theirs=$(env -u LP_NUM_THREADS taskset -c "$core" "$tool" "$mesa" "$@")
  mine=$(env -u ZGL_THREADS taskset -c "$core" "$tool" "$ours" "$@")
else
  theirs=$(LP_NUM_THREADS=$threads taskset -c "$core" "$tool" "$mesa" "$@")
  mine=$(ZGL_THREADS=$threads taskset -c "$core" "$tool" "$ours" "$@")
fi
echo "scene ($flavour, $mode, cores $core, ms per frame)   libVexa-$threads   llvmpipe-$threads   ratio"
awk 'NR == FNR { theirs[$1] = $2; next }
     { printf "%-40s %9.3f %12.3f %7.2f\n", $1, $2, theirs[$1], $2 / theirs[$1] }' \
  <(printf '%s\n' "$theirs") <(printf '%s\n' "$mine")
