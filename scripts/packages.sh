#!/usr/bin/env bash
# Installs what building, running and testing Vestrum needs on Debian 12.
set -euo pipefail
# ninja-build and lld make the test build faster: scripts/test.sh builds with
# Ninja, and CMakeLists.txt links with lld where it is installed.
pakete=(cmake g++ make ninja-build lld qt6-base-dev qt6-serialport-dev qt6-translations-l10n libgl-dev)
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
