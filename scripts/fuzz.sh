#!/usr/bin/env bash
# Runs the GL fuzzer (built as the fuzz flavour) for SECONDS, default 600.
#   scripts/fuzz.sh [SECONDS]        keeps and grows the corpus in build/fuzz-corpus
#   scripts/fuzz.sh --ci [SECONDS]   starts from the seeds alone and keeps nothing (CI); the
#                                    mutation seed and the number of runs are fixed, so every
#                                    CI run tries the same inputs (VEXA_FUZZ_SEED, VEXA_FUZZ_RUNS)
# Any crash, sanitizer report, leak, hang (10 s for one input) or broken invariant stops the
# run with a non-zero status; the input is left in build/fuzz-artifacts. Read one with
#   VEXA_FUZZ_TRACE=1 build/fuzz/tests/fuzz/gl_fuzzer build/fuzz-artifacts/crash-...
# VEXA_FUZZ_JOBS=N runs N processes side by side (a long local run); any fault in one stops all,
# and the executions reported are those of all N together.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ci=0
if [ "${1:-}" = "--ci" ]; then ci=1; shift; fi
seconds=${1:-600}
bash "$root/scripts/build.sh" fuzz
fuzzer="$root/build/fuzz/tests/fuzz/gl_fuzzer"
artifacts="$root/build/fuzz-artifacts"
mkdir -p "$artifacts"
if [ $ci = 1 ]; then
  corpus=$(mktemp -d)
  trap 'rm -rf "$corpus"' EXIT
else
  corpus="$root/build/fuzz-corpus"
  mkdir -p "$corpus"
fi
args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=1
      -print_final_stats=1 -dict="$root/tests/fuzz/gl.dict" -artifact_prefix="$artifacts/")
jobs=${VEXA_FUZZ_JOBS:-1}
if [ "$jobs" -gt 1 ]; then args+=(-fork="$jobs" -ignore_crashes=0 -ignore_timeouts=0 -ignore_ooms=0); fi
if [ $ci = 1 ]; then args+=(-seed="${VEXA_FUZZ_SEED:-4242}" -runs="${VEXA_FUZZ_RUNS:-60000}"); fi
"$fuzzer" "${args[@]}" "$corpus" "$root/tests/fuzz/corpus"
