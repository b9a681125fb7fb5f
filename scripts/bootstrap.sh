#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programs need,
# and only those that are missing. Safe to run any number of times.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang make
  qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libxkbcommon-dev libvulkan-dev libgl-dev qt6-qpa-plugins
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libeigen3-dev libgtest-dev libgmock-dev libbenchmark-dev libclang-rt-14-dev
  fonts-liberation2 fonts-wqy-microhei fonts-noto-cjk fontconfig
  xvfb xauth poppler-utils python3-jsonschema
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
