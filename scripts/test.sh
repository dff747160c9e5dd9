#!/usr/bin/env bash
# Installs what is missing, builds all three flavours and runs every test, then the thread
# sanitizer over the threading tests and the GL fuzzer for two minutes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
status=0
# Each gtest binary also runs once in a single shuffled process, so that tests depending on
# the order or on what earlier tests left in the heap show up. The seed is fixed and printed.
seed=${VEXA_SHUFFLE_SEED:-4242}
shuffled() {
  local bin
  while IFS= read -r bin; do
    echo "--- $1: $(basename "$bin") in one process, --gtest_shuffle --gtest_random_seed=$seed"
    (cd "$(dirname "$bin")" && "$bin" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1) ||
      return 1
  done < <(find "$root/build/$1" -path "$root/build/$1/googletest" -prune -o \
             -type f -executable -name '*_tests' -print | sort)
}
echo "=== format"
bash "$root/scripts/format-check.sh" || status=1
for flavour in x86-64 i386 asan; do
  echo "=== $flavour"
  bash "$root/scripts/build.sh" "$flavour"
  (cd "$root/build/$flavour" && ctest --output-on-failure -j"$(nproc)") || status=1
  shuffled "$flavour" || status=1
  if [ "$flavour" = x86-64 ]; then
    bash "$root/scripts/piglit.sh" --if-built || status=1
  fi
done
echo "=== tsan"
# The thread sanitizer over the tests of windows, contexts and threads.
bash "$root/scripts/build.sh" tsan
(cd "$root/build/tsan" && ctest --output-on-failure -j"$(nproc)" \
  -R 'Thread|Window|Context|Offscreen|CallerBuffer') || status=1
echo "=== fuzz"
# 60,000 fixed inputs, some 80 s on one core; the time only caps a slow machine.
bash "$root/scripts/fuzz.sh" --ci "${VEXA_FUZZ_SECONDS:-300}" || status=1
exit $status
