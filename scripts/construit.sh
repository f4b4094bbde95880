#!/usr/bin/env bash
# Configures and builds Korvane in build/ (Release with debug info).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$racine" -B "$racine/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$racine/build" -j "$(nproc)"
