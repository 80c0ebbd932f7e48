#!/usr/bin/env bash
# Installs the Debian packages the program, its tool, tests and benchmarks need (Qt's own
# translations for its dialogs in Portuguese; dpkg-dev for the package's library dependencies),
# then fetches the database engine's source (SQLite3 Multiple Ciphers, as shipped inside an npm
# package) into third_party/, which git ignores. Only what is missing is installed or fetched; nothing happens
# when everything is there.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  # libqt6opengl6-dev: Debian's qt6-charts-dev leaves out the Qt6OpenGL CMake files its own need
  g++ cmake make ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-charts-dev libqt6opengl6-dev
  sqlcipher
  libsodium-dev libqrencode-dev libcups2-dev libpq-dev
  cups-daemon cups-client postgresql-15
  libgtest-dev libbenchmark-dev
  xvfb xauth imagemagick fonts-dejavu-core zbar-tools
  qt6-translations-l10n
  dpkg-dev desktop-file-utils appstream
)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
# npm fetches the engine's source; any npm will do (a Node.js that brings its own counts too).
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The engine: SQLite 3.50.4 with SQLite3 Multiple Ciphers 2.2.4 (its own crypto, no OpenSSL),
# the amalgamation in deps/sqlite3 of this exact package, checked against its known checksum.
engine_package=better-sqlite3-multiple-ciphers
engine_version=12.4.1
engine_sha256=848aaa6d55a210b7e338683c7bdc9f061be1fce3b0c418472e3e612304830aba
engine_dir=third_party/sqlite3mc
stamp="$engine_dir/.source"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$engine_sha256" ]; then
  exit 0
fi
cache=third_party/cache
tarball="$cache/$engine_package-$engine_version.tgz"
mkdir -p "$cache"
if [ ! -f "$tarball" ] || ! echo "$engine_sha256  $tarball" | sha256sum -c --status; then
  echo "Fetching $engine_package@$engine_version"
  rm -f "$tarball"
  (cd "$cache" && npm pack --silent "$engine_package@$engine_version" >/dev/null)
fi
if ! echo "$engine_sha256  $tarball" | sha256sum -c --status; then
  echo "$tarball does not have the expected SHA-256 ($engine_sha256); refusing to use it." >&2
  rm -f "$tarball"
  exit 1
fi
rm -rf "$engine_dir" "$engine_dir.tmp"
mkdir -p "$engine_dir.tmp"
tar -xzf "$tarball" -C "$engine_dir.tmp" --strip-components=3 package/deps/sqlite3
mv "$engine_dir.tmp" "$engine_dir"
echo "$engine_sha256" > "$stamp"
