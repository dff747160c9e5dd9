#!/usr/bin/env bash
# Frames per second of glxgears in a 300x300 window under a private Xvfb, through libVexa's
# drop-in libGL.so.1 and through Mesa's llvmpipe with one thread, each pinned to one core.
#     glxgears-bench.sh [BUILD_DIR] [SECONDS] [CORE]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/x86-64}
seconds=${2:-15}
core=${3:-2}
for tool in Xvfb glxgears taskset; do
  command -v "$tool" >/dev/null || { echo "glxgears-bench: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done
[ -x "$build/bin/vexa-run" ] || { echo "glxgears-bench: no $build/bin/vexa-run; build first" >&2; exit 1; }

# A server of our own on a free display number, on another core than the program's.
fifo=$(mktemp -u); mkfifo "$fifo"
taskset -c $(( (core + 1) % $(nproc) )) Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$fifo"' EXIT
read -r number <"$fifo"
export DISPLAY=":$number"

# The mean of the FPS lines glxgears prints every five seconds, the first one left out.
fps() {
  { timeout "$seconds" taskset -c "$core" "$@" -geometry 300x300 2>/dev/null || true; } |
    awk '/FPS/ { n++; if (n > 1) { sum += $(NF-1); m++ } } END { if (m) printf "%.0f", sum / m; else print 0 }'
}
vexa=$(fps "$build/bin/vexa-run" glxgears)
llvmpipe=$(LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=1 fps glxgears)
echo "glxgears 300x300, core $core, ${seconds}s each"
echo "libVexa   $vexa fps"
echo "llvmpipe  $llvmpipe fps (LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=1)"
awk -v a="$vexa" -v b="$llvmpipe" 'BEGIN { if (b > 0) printf "ratio     %.2f\n", a / b }'
