#!/bin/sh
# Starts the program twice with a private registry folder:
#  1. with its resource tables and the offscreen platform; it must be running its event
#     loop and end with status 0 on SIGTERM;
#  2. with an empty resource folder; it must stop at once with a failure status and the
#     resource-library message.
set -u
program="$1"
# The offscreen platform with a screen of 1920 by 1200 pixels (the main window needs
# at least 1024 by 768).
screen="$2"
work=$(mktemp -d /tmp/vtxapp-smoke-XXXXXX)
trap 'rm -rf "$work"' EXIT
export VTX_REGISTRY_DIR="$work/registry"
export QT_QPA_PLATFORM="offscreen:configfile=$screen"

"$program" >"$work/out" 2>&1 &
pid=$!
# Wait until the program catches SIGTERM (bit 15 of SigCgt), at most 30 s.
tries=0
while :; do
  mask=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$pid/status" 2>/dev/null)
  if [ -z "$mask" ]; then
    echo "the program ended early:"; cat "$work/out"; exit 1
  fi
  if [ $(( 0x$mask & 0x4000 )) -ne 0 ]; then break; fi
  tries=$((tries + 1))
  if [ $tries -gt 300 ]; then echo "the program never caught SIGTERM"; kill -9 $pid; exit 1; fi
  sleep 0.1
done
sleep 0.5
if ! kill -0 $pid 2>/dev/null; then
  echo "the program did not keep running:"; cat "$work/out"; exit 1
fi
kill -TERM $pid
wait $pid
status=$?
if [ $status -ne 0 ]; then echo "status $status after SIGTERM:"; cat "$work/out"; exit 1; fi

mkdir -p "$work/empty"
VTX_RESOURCE_DIR="$work/empty" "$program" >"$work/out" 2>&1
status=$?
if [ $status -eq 0 ]; then echo "started without its resource library"; exit 1; fi
if ! grep -q "Could not load the resource dll.  Make sure that it is built and named RESOURCE.DLL" "$work/out"; then
  echo "no resource-library message:"; cat "$work/out"; exit 1
fi
echo "smoke test passed"
