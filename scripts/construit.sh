#!/usr/bin/env bash
# Configures and builds Korvane in build/ (Release with debug info); arguments go to cmake
# (scripts/teste.sh adds -DKVN_WERROR=ON -DKVN_BENCH=ON). ccache is used when present.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
lanceur=()
command -v ccache >/dev/null && lanceur=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$racine" -B "$racine/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${lanceur[@]}" "$@" >/dev/null
cmake --build "$racine/build" -j "$(nproc)"
