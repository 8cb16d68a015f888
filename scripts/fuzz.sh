#!/bin/bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour
# sanitizers) and runs each for a given time, at most JOBS at once:
#   scripts/fuzz.sh [SECONDS-PER-TARGET] [JOBS] [TARGET...]
# New inputs collect in build/fuzz/corpus/TARGET (the checked-in seeds in
# fuzz/corpus/TARGET are read, never written); an input that breaks a reader lands in
# build/fuzz/findings/TARGET/. Once mended, it belongs in fuzz/crashes/TARGET, which the
# normal test suite replays. The summary lists each target's executions and findings.
set -euo pipefail
SECONDS_EACH=${1:-60}
JOBS=${2:-6}
shift $(( $# > 2 ? 2 : $# ))
cd "$(dirname "$0")/.."
ROOT=$(pwd)

# libFuzzer's run time comes with clang's run-time libraries; only fuzzing needs it.
if ! dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "install ok installed" ||
   ! dpkg-query -W -f='${Status}' clang 2>/dev/null | grep -q "install ok installed"; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq clang libclang-rt-14-dev
fi

LAUNCHER=()
# A compiler launcher (a cache, say) can be named in VTX_COMPILER_LAUNCHER.
[ -n "${VTX_COMPILER_LAUNCHER:-}" ] &&
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER="$VTX_COMPILER_LAUNCHER" -DCMAKE_C_COMPILER_LAUNCHER="$VTX_COMPILER_LAUNCHER")
cmake --preset fuzz "${LAUNCHER[@]}" > /dev/null
TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then
  mapfile -t TARGETS < <(sed -n '/^set(VTX_FUZZ_TARGETS/,/)/p' fuzz/CMakeLists.txt |
                         sed -e 's/set(VTX_FUZZ_TARGETS//' -e 's/)//' | tr ' ' '\n' | grep -v '^$')
fi
cmake --build build/fuzz -j16 --target "${TARGETS[@]/#/fuzz_}" > build/fuzz/build.log 2>&1 ||
  { tail -30 build/fuzz/build.log; exit 1; }

run_one() {
  local t=$1
  mkdir -p "build/fuzz/corpus/$t" "build/fuzz/findings/$t" "build/fuzz/logs"
  (cd "build/fuzz" && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
    "./fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" -timeout=25 -rss_limit_mb=2560 -malloc_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="findings/$t/" "corpus/$t" "$ROOT/fuzz/corpus/$t" \
      > "logs/$t.log" 2>&1) || true
}
export -f run_one
export SECONDS_EACH ROOT
printf '%s\n' "${TARGETS[@]}" | xargs -P "$JOBS" -I{} bash -c 'run_one {}'

printf '%-18s %14s %8s %9s\n' target executions corpus findings
for t in "${TARGETS[@]}"; do
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/logs/$t.log" | grep -o '[0-9]*$' | tail -1)
  printf '%-18s %14s %8s %9s\n' "$t" "${runs:-?}" "$(ls "build/fuzz/corpus/$t" | wc -l)" \
    "$(ls "build/fuzz/findings/$t" | wc -l)"
done
