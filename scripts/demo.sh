#!/usr/bin/env bash
# Installs what is missing, builds the x86-64 flavour and runs the demo. Extra arguments go to the demo.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
VEXA_WANT_I386=0 bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh" x86-64 >/dev/null
exec "$root/build/x86-64/demos/vexa_demo" "$@"
