#!/usr/bin/env bash
# Installs what building, running and testing Vestrum needs on Debian 12.
set -euo pipefail
# ninja-build: scripts/test.sh builds with Ninja.
pakete=(cmake g++ make ninja-build qt6-base-dev qt6-serialport-dev qt6-translations-l10n libgl-dev)
fehlend=()
for p in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$p")
done
if [ ${#fehlend[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${fehlend[@]}"
fi
