#!/bin/bash
# Installs what is missing, builds and starts the program with its defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset default
cmake --build --preset default
exec build/default/bin/vtxapp "$@"
