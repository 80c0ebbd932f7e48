#!/usr/bin/env bash
# Installs the Debian packages the program, its tool, tests and benchmarks need.
# Only what is missing is installed; nothing happens when everything is there.
set -euo pipefail
packages=(
  g++ cmake make ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev
  libsqlcipher-dev sqlcipher
  libsodium-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth imagemagick fonts-dejavu-core
)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
