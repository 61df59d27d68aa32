#!/usr/bin/env bash
# Installs every Debian package that Pollenwing builds, runs and tests with.
# Idempotent: packages already present are skipped, and apt-get runs only when
# something is missing. Root runs apt-get directly; anyone else goes through sudo.
set -euo pipefail

packages=(
  # build
  build-essential cmake pkg-config clang libclang-rt-14-dev
  # libraries the game links
  libglfw3-dev libglew-dev libglm-dev libassimp-dev libfreetype-dev libinih-dev
  libbullet-dev
  # asset generators and tests
  libsquish-dev libgtest-dev libgmock-dev libbenchmark-dev
  # GL on Mesa's software rasteriser, a virtual display, input and screenshots
  libgl1-mesa-dri libglx-mesa0 libegl-mesa0 mesa-utils xvfb xauth xdotool imagemagick
  # the game font
  fonts-dosis
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "Cannot install packages: not root and no sudo. As root, run:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -q
"${run[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
