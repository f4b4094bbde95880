#!/usr/bin/env bash
# Installs what is missing, builds and starts razuz.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
bash "$racine/scripts/installe.sh"
bash "$racine/scripts/construit.sh"
exec "$racine/build/bin/razuz"
