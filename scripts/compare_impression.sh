#!/usr/bin/env bash
# Full-size printing of a real photo side by side with Debian's poster tool plakativ, on the
# same file, in one run: 100 cm wide on A4 portrait, 5 mm margins, the grid on.
#   scripts/compare_impression.sh [build folder] [runs]
# The photo: Elephants_5640x3172.jpg of the package mate-backgrounds, re-saved as a camera
# saves it (baseline, quality 92), and the original file (progressive).
# Prints, per photo: wall time (median of the runs), PDF size, peak memory, and the ratios
# against the goals: wall <= 1.5 x plakativ, PDF <= 1.3 x the JPEG, memory added by the
# printing <= 1.3 x the decoded picture; for the progressive file, wall <= decoding + 0.5 s.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$racine/build}
tours=${2:-5}
source_photo=/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg
manque=()
command -v plakativ >/dev/null || manque+=(plakativ)
[ -x /usr/bin/convert ] || manque+=(imagemagick)
[ -f "$source_photo" ] || manque+=(mate-backgrounds)
[ -x /usr/bin/time ] || manque+=(time)
if [ ${#manque[@]} -gt 0 ]; then
  echo "Paquets manquants : ${manque[*]} (apt-get install ${manque[*]})" >&2
  exit 2
fi
outil=$build/bench/kvn_imprime_photo
[ -x "$outil" ] || ninja -C "$build" -j2 kvn_imprime_photo >/dev/null
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$travail

/usr/bin/convert "$source_photo" -interlace none -quality 92 "$travail/appareil.jpg"
cp "$source_photo" "$travail/progressive.jpg"
# What the printing tool weighs without a picture worth the name.
/usr/bin/convert -size 64x48 xc:gray "$travail/vide.jpg"

mesure() {   # command...: prints "wall_s maxrss_kB"
  /usr/bin/time -f "%e %M" -o "$travail/t" "$@" >"$travail/sortie" 2>/dev/null
  cat "$travail/t"
}
mediane() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

read -r _ base_kb < <(mesure "$outil" "$travail/vide.jpg" 10 "$travail/vide.pdf")
printf '%-12s %9s %9s %8s %9s %9s %8s %8s %10s %12s\n' photo korvane_s plakativ_s temps_x pdf_Mo jpeg_Mo pdf_x mem_x decodage_s impression_s
for photo in appareil progressive; do
  jpeg=$travail/$photo.jpg
  : >"$travail/k"; : >"$travail/p"; : >"$travail/d"; : >"$travail/i"
  pic=0
  for _ in $(seq "$tours"); do
    read -r s kb < <(mesure "$outil" "$jpeg" 100 "$travail/k.pdf")
    echo "$s" >>"$travail/k"
    [ "$kb" -gt "$pic" ] && pic=$kb
    awk '/^decodage_ms/ {print $2 / 1000}' "$travail/sortie" >>"$travail/d"
    awk '/^impression_ms/ {print $2 / 1000}' "$travail/sortie" >>"$travail/i"
    octets=$(awk '/^image_decodee_octets/ {print $2}' "$travail/sortie")
    read -r s _ < <(mesure plakativ --size 1000mmx562.4mm --pagesize A4 --border 5mm -o "$travail/p.pdf" "$jpeg")
    echo "$s" >>"$travail/p"
  done
  k=$(mediane <"$travail/k"); p=$(mediane <"$travail/p"); d=$(mediane <"$travail/d"); i=$(mediane <"$travail/i")
  pdf=$(stat -c %s "$travail/k.pdf"); taille=$(stat -c %s "$jpeg")
  awk -v n="$photo" -v k="$k" -v p="$p" -v pdf="$pdf" -v j="$taille" -v pic="$pic" -v base="$base_kb" \
      -v o="$octets" -v d="$d" -v i="$i" 'BEGIN {
        printf "%-12s %9.2f %9.2f %8.2f %9.2f %9.2f %8.2f %8.2f %10.2f %12.2f\n", n, k, p, k / p, pdf / 1048576,
               j / 1048576, pdf / j, (pic - base) * 1024 / o, d, i }'
done
echo "mem_x : mémoire de pointe ajoutée par l'impression (pic - outil à vide, ${base_kb} kB) / image décodée"
