#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Safe to run again.
set -euo pipefail

packages=(cmake g++ ninja-build qt6-base-dev qt6-base-dev-tools libsqlite3-dev zlib1g-dev
  libxlsxwriter-dev libsodium-dev libgtest-dev libbenchmark-dev fonts-wqy-microhei fonts-arphic-uming fonts-arphic-ukai
  qt6-translations-l10n qt6-serialport-dev libpoppler-cpp-dev xvfb xauth openbox x11-utils libxcb1-dev ccache poppler-utils sqlite3)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
