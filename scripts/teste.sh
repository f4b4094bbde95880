#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite through ctest.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
bash "$racine/scripts/installe.sh"
bash "$racine/scripts/construit.sh"
cd "$racine/build"
ctest --output-on-failure -j "$(nproc)" --timeout 300
