#!/usr/bin/env bash
# Installs the Debian packages the build, tests and demo need; safe to run again.
# As root it installs what is missing; otherwise it prints the apt-get line to run.
# Usage: deps.sh [EXTRA-PACKAGE...]  (scripts that need more, such as piglit.sh, name it here)
set -euo pipefail
want_i386=${VEXA_WANT_I386:-1}
pkgs=(cmake ninja-build g++ g++-multilib googletest libbenchmark-dev libpng-dev
      libx11-dev libxext-dev xvfb x11-utils mesa-utils pkg-config clang-format git libegl-dev
      xscreensaver-gl python3-opengl clang libclang-rt-14-dev)
pkgs+=("$@")
i386_pkgs=(libbenchmark-dev:i386 libpng-dev:i386)

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "$want_i386" = 1 ]; then
  for p in "${i386_pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
fi
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" != 0 ]; then
  echo "libVexa needs these Debian packages: ${missing[*]}" >&2
  echo "Run as root:  dpkg --add-architecture i386 && apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
if [ "$want_i386" = 1 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}"
