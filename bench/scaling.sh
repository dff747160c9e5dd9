#!/usr/bin/env bash
# Times the drawing scenes through libVexa's OSMesa-compatible library with 1, 2, 4, 8 and 10
# rasterizer threads (ZGL_THREADS) and Debian's llvmpipe at its default thread count, all on
# the cores of CORES (default 0-9), and prints milliseconds per frame and the speed-up over one
# thread. Usage: bench/scaling.sh [SCENE...]   (COUNTS="1 2 4" picks the thread counts)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cores=${CORES:-0-9}
counts=${COUNTS:-1 2 4 8 10}
mesa=/usr/lib/x86_64-linux-gnu/libOSMesa.so.8
if [ ! -e "$mesa" ]; then
  if [ "$(id -u)" != 0 ]; then echo "scaling.sh: install libosmesa6" >&2; exit 1; fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq libosmesa6 >/dev/null
fi
bash "$root/scripts/build.sh" x86-64 >/dev/null
build="$root/build/x86-64"
ours=$(find "$build" -name 'libOSMesa.so.8' -not -path '*/CMakeFiles/*' | head -n 1)
tool="$build/bench/vexa_scenes"
[ -e "$ours" ] && [ -x "$tool" ] || { echo "scaling.sh: libraries were not built in $build" >&2; exit 1; }
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(bilinear trilinear depth-layers blended small-triangles)
table=$(mktemp)
trap 'rm -f "$table"' EXIT
for n in $counts; do
  ZGL_THREADS=$n taskset -c "$cores" "$tool" "$ours" "${scenes[@]}" | sed "s/^/$n /" >>"$table"
done
env -u LP_NUM_THREADS taskset -c "$cores" "$tool" "$mesa" "${scenes[@]}" | sed 's/^/llvmpipe /' >>"$table"
echo "ms per frame on cores $cores (speed-up over libVexa with 1 thread)"
awk -v counts="$counts" '
  { t[$2, $1] = $3; if (!($2 in seen)) { seen[$2] = 1; order[++m] = $2 } }
  END {
    k = split(counts, c, " ")
    printf "%-18s", "scene"
    for (i = 1; i <= k; i++) printf " %15s", "libVexa-" c[i]
    printf " %12s %8s\n", "llvmpipe", "ratio"
    for (j = 1; j <= m; j++) {
      s = order[j]; printf "%-18s", s
      for (i = 1; i <= k; i++) printf " %7.3f (%4.1fx)", t[s, c[i]], t[s, c[1]] / t[s, c[i]]
      printf " %12.3f %8.2f\n", t[s, "llvmpipe"], t[s, "llvmpipe"] / t[s, c[k]]
    }
  }' "$table"
