#!/usr/bin/env bash
# Installs what is missing, builds all three flavours and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
status=0
echo "=== format"
bash "$root/scripts/format-check.sh" || status=1
for flavour in x86-64 i386 asan; do
  echo "=== $flavour"
  bash "$root/scripts/build.sh" "$flavour"
  (cd "$root/build/$flavour" && ctest --output-on-failure -j"$(nproc)") || status=1
done
exit $status
