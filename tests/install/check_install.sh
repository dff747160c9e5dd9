#!/usr/bin/env bash
# Installs the build tree into a fresh prefix, builds the consumers against it through
# pkg-config and through find_package(Vexa), and runs them. The OSMesa program must render the
# same image as the one built in the tree.
# Usage: check_install.sh BUILD_DIR SOURCE_DIR IN_TREE_OSDEMO C_COMPILER [COMPILER_FLAGS...]
set -euo pipefail
build=$1 src=$2 osdemo=$3 cc=$4
shift 4
flags=("$@")
work="$build/install-check"
prefix="$work/prefix"
rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in lib/libVexa.so.1 lib/libOSMesa.so.8 lib/pkgconfig/vexa.pc lib/pkgconfig/osmesa.pc \
         lib/cmake/Vexa/VexaConfig.cmake include/GL/gl.h include/GL/osmesa.h \
         include/vexa/offscreen.h; do
  [ -e "$prefix/$f" ] || { echo "check_install: $f was not installed" >&2; exit 1; }
done
soname=$(LC_ALL=C readelf -d "$prefix/lib/libVexa.so.1" | sed -n 's/.*SONAME.*\[\(.*\)\]/\1/p')
[ "$soname" = libVexa.so.1 ] || { echo "check_install: soname is '$soname'" >&2; exit 1; }

# The drop-ins find libVexa from their private folder, and vexa-run puts that folder first.
for lib in "$prefix"/lib/vexa/*.so.*; do
  [ -e "$lib" ] || continue
  if LD_LIBRARY_PATH= ldd "$lib" | grep -q 'not found'; then
    echo "check_install: $lib does not find its libraries:" >&2
    LD_LIBRARY_PATH= ldd "$lib" >&2
    exit 1
  fi
done
if [ -x "$prefix/bin/vexa-run" ]; then
  # shellcheck disable=SC2016
  path=$("$prefix/bin/vexa-run" sh -c 'echo "$LD_LIBRARY_PATH"')
  [ "${path%%:*}" = "$(cd "$prefix/lib/vexa" && pwd)" ] ||
    { echo "check_install: vexa-run set the library path to '$path'" >&2; exit 1; }
fi

export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
tests="$src/tests"
# shellcheck disable=SC2046
"$cc" "${flags[@]}" -o "$work/pc_vexa" "$tests/install/vexa_consumer.c" \
  $(pkg-config --cflags --libs vexa)
# shellcheck disable=SC2046
"$cc" "${flags[@]}" -I"$tests/osmesa" -o "$work/pc_osmesa" "$tests/osmesa/osdemo.c" \
  $(pkg-config --cflags --libs osmesa)
LD_LIBRARY_PATH="$prefix/lib" "$work/pc_vexa"
LD_LIBRARY_PATH="$prefix/lib" "$work/pc_osmesa" "$work/pc_osmesa.raw"

cmake -S "$tests/install/consumer" -B "$work/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_C_FLAGS="${flags[*]}" -DCONSUMER_SOURCES="$tests/install" \
  >/dev/null
cmake --build "$work/cmake" >/dev/null
"$work/cmake/vexa_consumer"
"$work/cmake/osmesa_consumer" "$work/cmake_osmesa.raw"

"$osdemo" "$work/tree_osmesa.raw"
cmp "$work/tree_osmesa.raw" "$work/pc_osmesa.raw"
cmp "$work/tree_osmesa.raw" "$work/cmake_osmesa.raw"
echo "check_install: installed tree builds and runs through pkg-config and find_package"
