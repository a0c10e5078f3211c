#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the game needs.
# Does nothing when they are all there already.
set -euo pipefail
paquets=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev libxcb1-dev
  libsdl2-dev libcurl4-openssl-dev
  libgtest-dev libbenchmark-dev
  python3 python3-aiosmtpd python3-cryptography
  xvfb xauth xdotool imagemagick x11-utils
  fonts-dejavu-core fonts-liberation fonts-comfortaa
  appstream desktop-file-utils dpkg-dev shared-mime-info lintian file binutils
  clang libclang-rt-14-dev
)
manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || manquants+=("$p")
done
[ ${#manquants[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${manquants[@]}"
