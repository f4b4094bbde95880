#!/usr/bin/env bash
# Installs the Debian packages Korvane needs, only those that are missing.
set -euo pipefail
paquets=(cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev libqt6multimedia6
         gstreamer1.0-plugins-base gstreamer1.0-plugins-good fonts-liberation2
         qt6-tools-dev libqt6opengl6-dev qt6-image-formats-plugins
         qt6-translations-l10n poppler-utils cups cups-client printer-driver-cups-pdf python3-ezdxf libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth)
manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
  echo "Installation : ${manquants[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi
