#!/usr/bin/env bash
# Times `razuz --exporte` from the command line, start-up included, for a 24-fret 6-string
# multiscale neck (648/686 mm, fret 8 perpendicular) to each format, and for a headstock.
# Prints the median and the slowest of N runs per format; exits 1 if a median passes 0.5 s.
# usage: scripts/mesure_exports.sh [build folder] [runs]
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$racine/build}" && pwd)"
essais="${2:-15}"
razuz="$build/bin/razuz"
[ -x "$razuz" ] || { echo "razuz absent : construisez d'abord ($razuz)" >&2; exit 2; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

printf 'txtdiapason=648\r\ntxtdiapasongrave=686\r\ntxtfretteperpendiculaire=8\r\ntxtnbfrettes=24\r\ntxtnbcordes=6\r\ntxtdiviseurfrettes=17,8171537\r\ntxtmarge=4\r\ntxtentrecordesextremessillet=36\r\ntxtlargeurtouchesillet=44\r\ntxtentrecordesextremespont=54\r\n' >"$tmp/multi.tch"
cp "$racine/tests/app/fichiers/tete.tte" "$tmp/tete.tte"

ms() { date +%s%N; }
echec=0
printf '%-22s %10s %10s\n' "export" "médiane" "maximum"
for cas in multi.tch:svg multi.tch:dxf multi.tch:csv multi.tch:pdf tete.tte:svg tete.tte:dxf tete.tte:pdf; do
  entree="${cas%%:*}"
  format="${cas##*:}"
  temps=()
  for ((i = 0; i < essais; i++)); do
    debut=$(ms)
    (cd "$tmp" && "$razuz" --exporte "$entree" "sortie.$format")
    fin=$(ms)
    temps+=($(((fin - debut) / 1000000)))
  done
  tri=($(printf '%s\n' "${temps[@]}" | sort -n))
  mediane=${tri[$((essais / 2))]}
  maximum=${tri[$((essais - 1))]}
  printf '%-22s %8d ms %8d ms\n' "$entree → .$format" "$mediane" "$maximum"
  [ "$mediane" -lt 500 ] || echec=1
done
[ "$echec" -eq 0 ] || { echo "au moins une médiane dépasse 0,5 s" >&2; exit 1; }
