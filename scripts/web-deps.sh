#!/usr/bin/env bash
# Builds the libraries of the WebAssembly build from Debian's own source packages, once, into
# build-web/deps/prefix (a stamp names the versions; a second run with the same versions does nothing).
# Installs emscripten and turns on the deb-src entries of the configured Debian suites when they are missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deps="$root/build-web/deps"
# Source package, then the version the stamp records (upstream part of Debian's version).
sources=(libsdl2 libsdl2-mixer box2d pugixml freetype libjpeg-turbo)
jobs=${POMI_WEB_JOBS:-$(nproc)}
# emcc runs its JavaScript tools with node; Debian keeps their modules (acorn) here, where a node from elsewhere does not look.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

need=()
for p in emscripten dpkg-dev xz-utils fonttools; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || need+=("$p")
done

# deb-src entries beside every deb822 "Types: deb" stanza the machine has.
src_list=/etc/apt/sources.list.d/pomi-deb-src.sources
updated=0
if [ ! -f "$src_list" ] && ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" } /(^|\n)Types: deb($|\n)/ { sub(/Types: deb/, "Types: deb-src"); print }' "$f" >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$tmp.list" || true
    [ -s "$tmp.list" ] && $SUDO cp "$tmp.list" /etc/apt/sources.list.d/pomi-deb-src.list
  fi
  [ -s "$tmp" ] && $SUDO cp "$tmp" "$src_list"
  rm -f "$tmp" "$tmp.list"
  $SUDO apt-get update -qq
  updated=1
fi
if [ ${#need[@]} -gt 0 ]; then
  echo "Installing: ${need[*]}"
  [ $updated -eq 1 ] || $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

versions=""
for p in "${sources[@]}"; do
  v=$(apt-cache showsrc "$p" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1)
  [ -n "$v" ] || { echo "web-deps: no source package $p (are the deb-src entries on?)" >&2; exit 1; }
  versions+="$p $v"$'\n'
done
stamp="$deps/stamp"
flags="-O2"
wanted="$versions$(emcc --version | head -n 1) $flags"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
  exit 0
fi

rm -rf "$deps"
mkdir -p "$deps/src" "$deps/build" "$deps/prefix"
cd "$deps/src"
echo "web-deps: fetching ${sources[*]}"
apt-get source -qq --download-only "${sources[@]}" >/dev/null 2>&1 || apt-get source -qq --download-only "${sources[@]}"
for p in "${sources[@]}"; do dpkg-source -x --no-check "$p"_*.dsc "$p" >/dev/null; done

prefix="$deps/prefix"
configure() {  # NAME SOURCE_DIR cmake-arguments...
  local name=$1 dir=$2; shift 2
  echo "web-deps: building $name"
  emcmake cmake -S "$dir" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_C_FLAGS_RELEASE="$flags -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$flags -DNDEBUG" \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build/$name.log" 2>&1 || { tail -n 30 "$deps/build/$name.log"; exit 1; }
  cmake --build "$deps/build/$name" -j "$jobs" >>"$deps/build/$name.log" 2>&1 || { tail -n 30 "$deps/build/$name.log"; exit 1; }
  cmake --install "$deps/build/$name" >>"$deps/build/$name.log" 2>&1 || { tail -n 30 "$deps/build/$name.log"; exit 1; }
}

# Two chains side by side: a CMake configure runs its checks one at a time (each one an emcc run), so one
# library's configure alone leaves the other core idle.
(
configure SDL2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
configure SDL2_mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
) & sdl=$!
(
configure box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
configure pugixml pugixml -DPUGIXML_BUILD_TESTS=OFF
configure freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
configure libjpeg-turbo libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4
) & others=$!
ok=1
wait "$sdl" || ok=0
wait "$others" || ok=0
[ $ok -eq 1 ] || { echo "web-deps: a library failed to build (its log is above)" >&2; exit 1; }

rm -rf "$deps/src" "$deps/build"
printf '%s' "$wanted" >"$stamp"
echo "web-deps: ready in $prefix"
