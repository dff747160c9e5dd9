#!/usr/bin/env bash
# Runs piglit's OpenGL 1.0, 1.1, 1.2 and 1.3 groups and those of the extensions that go with
# them (arb_vertex_buffer_object, arb_texture_cube_map, sgis_generate_mipmap,
# arb_point_parameters, ext_fog_coord, ext_texture_lod_bias) in window mode through the GLX
# drop-in (libGL.so.1 of the x86-64 build) under an Xvfb of its own, and fails when a test of
# tests/piglit/expected-pass.txt does not pass. Tests in tests/piglit/hangs.txt are not run.
# Results: build/x86-64/piglit/results.tsv; logs/ there holds the output of each test that
# failed, crashed or timed out.
#
# Usage: piglit.sh [--jobs N] [--timeout SECONDS] [--filter TEXT] [--no-check] [--if-built]
#                  [--no-server-glx] [--gl-version V] [--llvmpipe | --llvmpipe-1.1 | --llvmpipe-1.3]
#   --gl-version V  the OpenGL version libVexa reports (ZGL_VERSION; default: $ZGL_VERSION, else
#                   1.3, which most tests of the 1.2 and 1.3 groups need to run at all; an
#                   empty V leaves the library's own)
#   --if-built      without a built drop-in, say so and succeed (the test command uses this)
#   --llvmpipe      run against the system's Mesa llvmpipe instead (for comparison; no check)
#   --llvmpipe-1.1  the same, limited to OpenGL 1.1 and, as far as Mesa lets it, to libVexa's
#                   extensions (GL_EXT_abgr, GL_ARB_multitexture)
#   --llvmpipe-1.3  llvmpipe with its version capped at 1.3 (MESA_GL_VERSION_OVERRIDE=1.3)
#   VEXA_GL_DIR     the folder holding the drop-in (default: build/x86-64/lib/vexa)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/x86-64"
lists="$root/tests/piglit"
jobs=4 timeout=60 filter="" check=1 llvmpipe="" server_glx=1 if_built=0 gl_version=${ZGL_VERSION-1.3}

usage() { awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0" >&2; exit 2; }
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs) jobs=$2; shift ;;
    --timeout) timeout=$2; shift ;;
    --filter) filter=$2; shift ;;
    --no-check) check=0 ;;
    --no-server-glx) server_glx=0 ;;
    --if-built) if_built=1 ;;
    --gl-version) gl_version=$2; shift ;;
    --llvmpipe) llvmpipe=full; check=0 ;;
    --llvmpipe-1.1) llvmpipe=1.1; check=0 ;;
    --llvmpipe-1.3) llvmpipe=1.3; check=0 ;;
    -h|--help) usage ;;
    *) echo "piglit.sh: unknown option '$1'" >&2; usage ;;
  esac
  shift
done

runner_env=()
gl_dir=""
if [ -n "$llvmpipe" ]; then
  out="$root/build/piglit-llvmpipe-$llvmpipe"
  runner_env=(LIBGL_ALWAYS_SOFTWARE=1)
else
  out="$build/piglit"
  unset ZGL_VERSION
  [ -z "$gl_version" ] || runner_env=(ZGL_VERSION="$gl_version")
  gl_dir=${VEXA_GL_DIR:-$build/lib/vexa}
  if [ ! -e "$gl_dir/libGL.so.1" ]; then
    if [ "$if_built" = 1 ]; then
      echo "piglit.sh: skipped: the x86-64 build has no GLX drop-in libGL.so.1"
      exit 0
    fi
    echo "piglit.sh: no GLX drop-in libGL.so.1 in $gl_dir" \
      "(build it with: bash scripts/build.sh x86-64, or set VEXA_GL_DIR)" >&2
    exit 1
  fi
  gl_dir=$(cd "$gl_dir" && pwd)
fi

VEXA_WANT_I386=0 bash "$root/scripts/deps.sh" piglit xvfb python3
piglit_dir=$(ls -d /usr/lib/*/piglit 2>/dev/null | head -n1 || true)
if [ -z "$piglit_dir" ] || [ ! -x "$piglit_dir/bin/glinfo" ]; then
  echo "piglit.sh: piglit is not installed (expected /usr/lib/<arch>/piglit)" >&2
  exit 1
fi

if [ -n "$gl_dir" ]; then
  # The piglit binaries must resolve libGL.so.1 to the drop-in, not to the system's.
  resolved=$(LD_LIBRARY_PATH="$gl_dir" ldd "$piglit_dir/bin/glinfo" | awk '$1 == "libGL.so.1" {print $3}')
  if [ "$(dirname "$resolved")" != "$gl_dir" ]; then
    echo "piglit.sh: piglit loads libGL.so.1 from '$resolved', not from $gl_dir" >&2
    exit 1
  fi
fi
mkdir -p "$out"

# A private X server on a display number it picks itself; stopped however the script ends.
xvfb_args=(-screen 0 1024x768x24 -nolisten tcp -noreset)
[ "$server_glx" = 1 ] || xvfb_args+=(-extension GLX)
display_file="$out/xvfb-display"
: >"$display_file"
Xvfb -displayfd 3 "${xvfb_args[@]}" 3>"$display_file" >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
runner_pid=""
stop() {
  for pid in $runner_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$display_file" ]; then
  echo "piglit.sh: Xvfb did not start; its log:" >&2
  cat "$out/xvfb.log" >&2
  exit 1
fi
display=":$(tr -d '[:space:]' <"$display_file")"

runner=(python3 "$root/scripts/piglit_runner.py" --piglit-dir "$piglit_dir" --out "$out"
        --expected "$lists/expected-pass.txt" --hangs "$lists/hangs.txt"
        --jobs "$jobs" --timeout "$timeout")
[ -n "$gl_dir" ] && runner+=(--gl-dir "$gl_dir")
[ -n "$filter" ] && runner+=(--filter="$filter")
[ "$check" = 1 ] || runner+=(--no-check)

if [ "$llvmpipe" = 1.1 ]; then
  runner_env+=(MESA_GL_VERSION_OVERRIDE=1.1)
  others=$(env DISPLAY="$display" "${runner_env[@]}" "$piglit_dir/bin/glinfo" -auto |
    grep -E '^GL_[A-Z0-9]+_' | grep -vxE 'GL_EXT_abgr|GL_ARB_multitexture' | sed 's/^/-/')
  runner_env+=(MESA_EXTENSION_OVERRIDE="$(echo $others)")
fi
if [ "$llvmpipe" = 1.3 ]; then runner_env+=(MESA_GL_VERSION_OVERRIDE=1.3); fi
echo "=== piglit (OpenGL 1.0-1.3, window mode) on $display through ${gl_dir:-llvmpipe $llvmpipe}"
env DISPLAY="$display" PIGLIT_PLATFORM=glx ${gl_dir:+LD_LIBRARY_PATH="$gl_dir"} "${runner_env[@]}" \
  timeout 30 "$piglit_dir/bin/glinfo" -auto 2>/dev/null | grep -E '^GL_(RENDERER|VERSION|VENDOR)' || true
# In the background, so that a signal reaches the trap while the tests run.
env DISPLAY="$display" "${runner_env[@]}" "${runner[@]}" &
runner_pid=$!
wait "$runner_pid"
