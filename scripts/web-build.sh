#!/usr/bin/env bash
# Builds the browser version into build-web/: the libraries once, from Debian's own sources, into a
# cache outside the tree, then Tenfold itself with emscripten.
#   TENFOLD_WEB_CACHE  where the built libraries live (default ~/.cache/tenfold-web)
#   TENFOLD_WEB_JOBS   parallel jobs (default 4)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
CACHE=${TENFOLD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tenfold-web}
JOBS=${TENFOLD_WEB_JOBS:-4}
PREFIX=$CACHE/prefix
# Bumped whenever the way the libraries are built changes, so an old cache is rebuilt.
PREFIX_STAMP=$PREFIX/.built-v1

SUDO=""
if [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null 2>&1; then SUDO=sudo; fi

need_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "web-build: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The native build's packages too: the music and the header-only libraries come from them.
./scripts/deps.sh
need_packages emscripten dpkg-dev ninja-build cmake python3 libfmt-dev
# emscripten's link step needs node modules that Debian keeps here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Ports download sources; everything must come from the prefix instead.
export EM_CACHE=$CACHE/em-cache
mkdir -p "$EM_CACHE"
if [ ! -e "$EM_CACHE/sysroot" ] && [ -d /usr/share/emscripten/cache ]; then
  # The frozen system libraries Debian ships; a private copy lets emcc add what it lacks.
  cp -r /usr/share/emscripten/cache/. "$EM_CACHE/"
fi

fetch_source() {  # fetch_source <debian source package> -> prints the unpacked folder
  local pkg=$1 src=$CACHE/src
  mkdir -p "$src"
  local existing
  existing=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "${pkg}-[0-9]*" | head -1)
  if [ -n "$existing" ]; then echo "$existing"; return; fi
  # A private deb-src list: the system's own sources stay as they are.
  local apt=$CACHE/apt
  if [ ! -f "$apt/apt.conf" ]; then
    mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$apt/sources.list.d"
    echo "deb-src http://deb.debian.org/debian bookworm main" >"$apt/sources.list"
    cat >"$apt/apt.conf" <<EOF
Dir::Etc::sourcelist "$apt/sources.list";
Dir::Etc::sourceparts "$apt/sources.list.d";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt";
Dir::Cache::archives "$apt/archives";
APT::Sandbox::User "root";
EOF
    APT_CONFIG=$apt/apt.conf apt-get update -qq >&2
  fi
  (cd "$src" && APT_CONFIG=$apt/apt.conf apt-get source -qq "$pkg" >&2)
  find "$src" -maxdepth 1 -mindepth 1 -type d -name "${pkg}-[0-9]*" | head -1
}

cmake_dep() {  # cmake_dep <source dir> <cmake args...>
  local dir=$1; shift
  local b=$CACHE/build/$(basename "$dir")
  emcmake cmake -S "$dir" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$b" -j "$JOBS" >/dev/null
  cmake --install "$b" >/dev/null
}

build_prefix() {
  local t0=$SECONDS
  mkdir -p "$PREFIX/include" "$PREFIX/lib" "$CACHE/build"
  echo "web-build: building the libraries into $PREFIX (once)"

  # Each library is kept once built, so a failed later step does not cost the earlier ones again.
  have() { [ -f "$PREFIX/lib/$1" ]; }
  local sdl; have libSDL2.a || sdl=$(fetch_source libsdl2)
  have libSDL2.a || cmake_dep "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF
  echo "web-build:   SDL2 done ($((SECONDS - t0)) s)"

  local ft; have libfreetype.a || ft=$(fetch_source freetype)
  have libfreetype.a || cmake_dep "$ft" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON
  local ttf; have libSDL2_ttf.a || ttf=$(fetch_source libsdl2-ttf)
  have libSDL2_ttf.a || cmake_dep "$ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2" \
    -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a"
  local img; have libSDL2_image.a || img=$(fetch_source libsdl2-image)
  have libSDL2_image.a || cmake_dep "$img" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
  local mix; have libSDL2_mixer.a || mix=$(fetch_source libsdl2-mixer)
  have libSDL2_mixer.a || cmake_dep "$mix" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF \
    -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
  echo "web-build:   SDL2 libraries done ($((SECONDS - t0)) s)"

  local pugi; have libpugixml.a || pugi=$(fetch_source pugixml)
  have libpugixml.a || cmake_dep "$pugi" -DPUGIXML_BUILD_TESTS=OFF

  # SQLite's amalgamation is generated by its own build (with a native compiler), then cross-compiled.
  local sq; sq=$(fetch_source sqlite3)
  if [ ! -f "$sq/bld/sqlite3.c" ]; then
    mkdir -p "$sq/bld"
    (cd "$sq/bld" && ../configure --disable-tcl >/dev/null && make -j "$JOBS" sqlite3.c >/dev/null)
  fi
  emcc -O2 -c "$sq/bld/sqlite3.c" -o "$CACHE/build/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION
  emar rcs "$PREFIX/lib/libsqlite3.a" "$CACHE/build/sqlite3.o"
  cp "$sq/bld/sqlite3.h" "$sq/bld/sqlite3ext.h" "$PREFIX/include/"

  # Header-only libraries: Debian's own headers (spdlog and fmt used header-only).
  cp -r /usr/include/spdlog /usr/include/fmt /usr/include/nlohmann /usr/include/CLI "$PREFIX/include/"
  touch "$PREFIX_STAMP"
  echo "web-build: libraries built in $((SECONDS - t0)) s ($(du -sh "$PREFIX" | cut -f1))"
}

[ -f "$PREFIX_STAMP" ] || build_prefix


# Tenfold itself.
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DTENFOLD_WEB_PREFIX="$PREFIX" \
  -DTENFOLD_TESTS=OFF -DTENFOLD_BENCH=OFF >/dev/null
t0=$SECONDS
cmake --build build-web -j "$JOBS"
echo "web-build: Tenfold built in $((SECONDS - t0)) s"
# Only a Chinese page fetches this font.
mkdir -p build-web/fonts
cp -u /usr/share/fonts/truetype/wqy/wqy-microhei.ttc build-web/fonts/
for f in index.html index.js index.wasm index.data fonts/wqy-microhei.ttc; do
  printf 'web-build:   %-24s %6d KB, %6d KB compressed\n' "$f" $(($(stat -c %s "build-web/$f") / 1024)) \
    $(($(gzip -9 -c "build-web/$f" | wc -c) / 1024))
done
