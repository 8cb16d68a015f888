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
for PRESET in ${VTX_TEST_PRESETS:-default asan}; do
  echo "== build and test: $PRESET"
  cmake --preset "$PRESET"
  cmake --build --preset "$PRESET"
  ctest --preset "$PRESET"
done
