#!/bin/bash
# Installs what is missing, then builds and runs every test twice: in the optimised
# build users run, and with the address and undefined-behaviour sanitizers.
# VTX_TEST_PRESETS="asan" (or "default") runs one of them only.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}"
# Sanitized code keeps every local in its own padded stack slot, so its frames are many
# times larger than the optimised build's; deep but bounded recursion (long expressions)
# needs more than the usual 8 MB there.
ulimit -s 524288 2>/dev/null || ulimit -s "$(ulimit -Hs)" 2>/dev/null || true
for PRESET in ${VTX_TEST_PRESETS:-default asan}; do
  echo "== build and test: $PRESET"
  cmake --preset "$PRESET"
  cmake --build --preset "$PRESET"
  ctest --preset "$PRESET"
done
