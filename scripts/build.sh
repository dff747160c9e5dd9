#!/usr/bin/env bash
# Configures and builds one flavour: x86-64 (default), i386, asan, tsan (thread sanitizer) or fuzz
# (clang, the GL fuzzer only). Usage: build.sh FLAVOUR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-x86-64}
dir="$root/build/$flavour"
args=(-G Ninja -S "$root" -B "$dir" -DVEXA_WERROR=ON)
case "$flavour" in
  x86-64) args+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  i386)   args+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i386.cmake") ;;
  asan)   args+=(-DCMAKE_BUILD_TYPE=Debug -DVEXA_SANITIZE=ON -DVEXA_BENCH=OFF) ;;
  tsan)   args+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXA_TSAN=ON -DVEXA_BENCH=OFF) ;;
  # clang warns of things gcc does not; the gcc flavours keep the tree warning-free, so here
  # warnings stay warnings and never stop the fuzzer's CI run.
  fuzz)   args+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXA_FUZZ=ON -DCMAKE_C_COMPILER=clang
                 -DCMAKE_CXX_COMPILER=clang++ -DVEXA_WERROR=OFF) ;;
  *) echo "build.sh: unknown flavour '$flavour' (x86-64, i386, asan, tsan, fuzz)" >&2; exit 2 ;;
esac
# Configure afresh whenever the options or the toolchain differ from the ones the build folder
# was made with (the compiler flags a toolchain sets are cached at the first configure).
stamp="$dir/.vexa-configure-args"
want="${args[*]}"
[ "$flavour" != i386 ] || want+=" $(md5sum <"$root/cmake/i386.cmake" | cut -c1-32)"
if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$want" ]; then
  rm -f "$dir/CMakeCache.txt"
  cmake "${args[@]}" >/dev/null
  printf '%s' "$want" >"$stamp"
fi
cmake --build "$dir" -j"$(nproc)"
