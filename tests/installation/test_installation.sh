#!/usr/bin/env bash
# The install tree and the Debian package: their contents, and the program starting from
# each of them under the offscreen platform.
# usage: test_installation.sh <build folder> <arbre|paquet>
set -euo pipefail
build="$1"
mode="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$tmp/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

echec() { echo "ÉCHEC : $*" >&2; exit 1; }

verifie_arbre() {
  local racine="$1"
  [ -L "$racine/bin/razuz" ] || echec "bin/razuz absent"
  [ -x "$racine/lib/korvane/razuz" ] || echec "lib/korvane/razuz absent"
  [ -f "$racine/share/applications/korvane.desktop" ] || echec "korvane.desktop absent"
  grep -q '^Exec=razuz$' "$racine/share/applications/korvane.desktop" || echec "Exec du .desktop"
  grep -q '^Icon=korvane$' "$racine/share/applications/korvane.desktop" || echec "Icon du .desktop"
  [ -f "$racine/share/icons/hicolor/scalable/apps/korvane.svg" ] || echec "icône SVG absente"
  for t in 16 32 48 256; do
    [ -f "$racine/share/icons/hicolor/${t}x${t}/apps/korvane.png" ] || echec "icône ${t} absente"
  done
  [ -f "$racine/lib/korvane/musiques/korvane/korvane.thm" ] || echec "thème korvane absent"
  [ -f "$racine/lib/korvane/guide/guide.md" ] || echec "guide de l'utilisateur absent"
  [ -f "$racine/lib/korvane/guide/images/ecran_principal.png" ] || echec "images du guide absentes"
  local manuel="$racine/share/man/man1/razuz.1.gz"
  [ -f "$manuel" ] || echec "page de manuel razuz.1 absente"
  zcat "$manuel" | grep -q -- 'exporte' || echec "page de manuel sans --exporte"
  if command -v man >/dev/null; then
    local avertissements
    avertissements="$(MANWIDTH=80 man --warnings -l "$manuel" 2>&1 >/dev/null)"
    [ -z "$avertissements" ] || echec "page de manuel : $avertissements"
  fi
  "$racine/bin/razuz" --version | grep -q '^razuz (Korvane) [0-9]' || echec "razuz --version"
  if [ -f "$build/lib/libTamblet.so" ]; then
    [ -e "$racine/lib/libTamblet.so" ] || echec "libTamblet.so absente"
    ls "$racine"/include/tamblet/*.h >/dev/null 2>&1 || echec "en-tête de Tamblet absent"
  fi
}

demarre() {
  local programme="$1" dossier_donnees="$2"
  set +e
  timeout 6 "$programme" >"$tmp/sortie.log" 2>&1
  local code=$?
  set -e
  # Still running when stopped: it started and waited for the user.
  [ "$code" -eq 124 ] || { cat "$tmp/sortie.log" >&2; echec "le programme s'est arrêté (code $code)"; }
  [ -d "$dossier_donnees/datas" ] || echec "datas/ non créé dans $dossier_donnees"
}

case "$mode" in
  arbre)
    cmake --install "$build" --prefix "$tmp/arbre" >/dev/null
    verifie_arbre "$tmp/arbre"
    demarre "$tmp/arbre/bin/razuz" "$tmp/arbre/lib/korvane"
    ;;
  paquet)
    command -v dpkg-deb >/dev/null || { echo "dpkg-deb absent"; exit 0; }
    (cd "$build" && cpack -G DEB -B "$tmp/paquet" >/dev/null)
    deb="$(ls "$tmp"/paquet/*.deb)"
    depends="$(dpkg-deb -f "$deb" Depends)"
    for d in libqt6widgets6 libqt6printsupport6 libqt6multimedia6 qt6-qpa-plugins gstreamer1.0-plugins-good fonts-liberation2; do
      grep -q "$d" <<<"$depends" || echec "dépendance $d non déclarée"
    done
    [ "$(dpkg-deb -f "$deb" Package)" = korvane ] || echec "nom du paquet"
    dpkg-deb -x "$deb" "$tmp/racine"
    verifie_arbre "$tmp/racine/usr"
    demarre "$tmp/racine/usr/bin/razuz" "$tmp/racine/usr/lib/korvane"
    ;;
esac
echo "installation ${mode} : correcte"
