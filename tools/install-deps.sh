#!/usr/bin/env bash
# Installs every Debian package that Pollenwing builds, runs and tests with;
# `install-deps.sh game` installs only what the game builds and runs with.
# Idempotent: packages already present are skipped, and apt-get runs only when
# something is missing. Root runs apt-get directly; anyone else goes through sudo.
set -euo pipefail

game=(
  # build
  build-essential cmake pkg-config
  # libraries the game links
  libglfw3-dev libglew-dev libglm-dev libassimp-dev libfreetype-dev libinih-dev
  libbullet-dev
  # GL on Mesa
  libgl1-mesa-dri libglx-mesa0
  # the game font
  fonts-dosis
)

tests=(
  # the end-to-end tests, make bench and the soak
  python3
  # asset generators and tests
  libsquish-dev libgtest-dev libgmock-dev libbenchmark-dev
  # a virtual display, input and screenshots
  xvfb xauth xdotool imagemagick
  # fonts the text renderer's tests read: PCF, bitmap-only OpenType and
  # colour bitmap fonts, and an outline font
  xfonts-terminus fonts-terminus-otb fonts-noto-color-emoji fonts-dejavu-core
)

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  as_root=(false)
fi
export DEBIAN_FRONTEND=noninteractive
updated=0
update() {
  if [ "$updated" -eq 0 ]; then
    "${as_root[@]}" apt-get update -q
    updated=1
  fi
}

# The fuzz targets link libFuzzer's runtime, which must come from the clang
# that builds them: both of the version that Debian's default clang stands for.
# Empty while apt knows no clang, as before the first apt-get update.
clang_version() {
  { apt-cache depends clang 2>/dev/null || true; } | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p;T;q'
}

packages=("${game[@]}")
if [ "${1:-}" != game ]; then
  version=$(clang_version)
  if [ -z "$version" ] && [ "${as_root[0]:-}" != false ]; then
    update
    version=$(clang_version)
  fi
  if [ -z "$version" ]; then
    echo "No clang among the apt sources' packages: run apt-get update as root." >&2
    exit 1
  fi
  packages+=("${tests[@]}" "clang-$version" "libclang-rt-$version-dev")
fi

# dpkg-query fails when it knows some of the packages not at all.
installed=" $({ dpkg-query -W -f='${db:Status-Status} ${Package}\n' "${packages[@]}" 2>/dev/null || true; } |
  sed -n 's/^installed //p' | tr '\n' ' ')"
missing=()
for p in "${packages[@]}"; do
  if [[ "$installed" != *" $p "* ]]; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "${as_root[0]:-}" = false ]; then
  echo "Cannot install packages: not root and no sudo. As root, run:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
update
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
