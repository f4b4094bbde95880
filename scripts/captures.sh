#!/usr/bin/env bash
# Builds the screenshot program of the user's guide and takes its pictures under a virtual X
# server (Xvfb, 1280 x 900): at 100 % into docs/images/ (the guide's pictures), and with
# QT_SCALE_FACTOR=1.25 into docs/images/125/ (the same windows at 125 %). The program works on a throw-away application
# folder: no setting, document or printer of the machine is touched.
#
#   bash scripts/captures.sh            # build folder: build-captures/
#   KVN_DOSSIER_BUILD=/chemin bash scripts/captures.sh
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${KVN_DOSSIER_BUILD:-$racine/build-captures}"
sortie="$racine/docs/images"

for programme in cmake ninja xvfb-run; do
  command -v "$programme" >/dev/null || { echo "captures.sh : $programme est introuvable" >&2; exit 1; }
done

cmake -S "$racine" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVN_CAPTURES=ON >/dev/null
cmake --build "$build" --target kvn_captures kvn_verifie_captures -j "${KVN_JOBS:-2}"

debut=$(date +%s)
for echelle in 1 1.25; do
  dossier="$sortie"
  [ "$echelle" = 1 ] || dossier="$sortie/125"
  mkdir -p "$dossier"
  QT_SCALE_FACTOR="$echelle" xvfb-run -a -s "-screen 0 1280x900x24" "$build/bin/kvn_captures" "$dossier"
  QT_QPA_PLATFORM=offscreen "$build/bin/kvn_verifie_captures" "$dossier"
done
fin=$(date +%s)
echo "Images écrites dans $sortie et $sortie/125 en $((fin - debut)) s."
