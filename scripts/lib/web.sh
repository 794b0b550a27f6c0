# The browser build's tools and the C libraries it links. Sourced by
# scripts/web and scripts/test, after scripts/lib/deps.sh.
#
# Debian's emscripten cannot download its own library ports here, so SDL2,
# SDL2_image (its built-in PNG and JPEG decoder), SDL2_ttf with FreeType,
# SDL2_mixer (its built-in MP3 decoder) and pugixml are built from Debian's
# source packages with emcmake, once, into build/web-deps/. A library whose
# stamp there matches its recipe is not fetched or built again.

WEB_PACKAGES=(emscripten dpkg-dev fonts-dejavu-core python3-fonttools)
BROWSER_PACKAGES=(chromium)
WEB_TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

velmora_web_tools() {
  velmora_apt_install "${WEB_PACKAGES[@]}" || return 1
  command -v node >/dev/null 2>&1 || velmora_apt_install nodejs npm
}

# Source packages come from the distribution's own archive: a deb-src entry
# for it is added once when the machine has none.
velmora_web_sources() {
  if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then return 0; fi
  local codename sudo=""
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Adding Debian's source packages for $codename to apt's sources"
  $sudo tee /etc/apt/sources.list.d/velmora-deb-src.sources >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
}

# name | Debian source package | CMake options (besides the common ones).
# SDL2 converts text with its own iconv (UTF-8, UTF-16/32, UCS, ASCII,
# Latin-1: all SDL_mixer's tags need): the C library's brings every legacy
# CJK table, a sixth of the page's program.
WEB_LIBRARIES=(
  "sdl2|libsdl2|-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_SYSTEM_ICONV=OFF -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY"
  "freetype|freetype|-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON"
  "pugixml|pugixml|-DPUGIXML_BUILD_TESTS=OFF"
  "sdl2_image|libsdl2-image|-DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF"
  "sdl2_ttf|libsdl2-ttf|-DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF"
  "sdl2_mixer|libsdl2-mixer|-DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF"
)

_web_field() { echo "$1" | cut -d'|' -f"$2"; }

_web_stamp_ok() {  # name recipe
  [ -f "$WEB_DEPS/prefix/.stamp-$1" ] && [ "$(cat "$WEB_DEPS/prefix/.stamp-$1")" = "$2" ]
}

# Builds one library into the prefix; its output goes to logs/NAME.log.
_web_build_one() {  # row jobs
  local name pkg options src
  name="$(_web_field "$1" 1)"
  pkg="$(_web_field "$1" 2)"
  options="$(_web_field "$1" 3)"
  src="$(find "$WEB_DEPS/src/$pkg" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
  if [ -z "$src" ]; then
    echo "no source of $pkg under $WEB_DEPS/src/$pkg" >"$WEB_DEPS/logs/$name.log"
    return 1
  fi
  rm -rf "$WEB_DEPS/work/$name"
  # shellcheck disable=SC2086 # the options are words
  {
    emcmake cmake -S "$src" -B "$WEB_DEPS/work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$WEB_DEPS/prefix" \
      -DCMAKE_PREFIX_PATH="$WEB_DEPS/prefix" -DCMAKE_FIND_ROOT_PATH="$WEB_DEPS/prefix" $options &&
      cmake --build "$WEB_DEPS/work/$name" -j "$2" &&
      cmake --install "$WEB_DEPS/work/$name"
  } >"$WEB_DEPS/logs/$name.log" 2>&1 || return 1
  _web_recipe "$1" >"$WEB_DEPS/prefix/.stamp-$name"
  # Built and installed: the sources and the build folder are not kept.
  rm -rf "$WEB_DEPS/work/$name" "$WEB_DEPS/src/$pkg" "$WEB_DEPS/src/$pkg.log"
}

_web_recipe() { echo "$(_web_field "$1" 2) $(_web_field "$1" 3)"; }

_web_report_failure() {
  echo "error: building $1 for the browser failed; the end of $WEB_DEPS/logs/$1.log:" >&2
  tail -n 25 "$WEB_DEPS/logs/$1.log" >&2
}

# Builds what the cache under $1 lacks, with $2 jobs. SDL2's configuration
# runs its checks one at a time for minutes, so FreeType and pugixml build
# beside it, and the libraries that need SDL2 after it.
velmora_web_libraries() {
  WEB_DEPS="$1"
  local jobs="$2" row name missing=() pkgs=()
  for row in "${WEB_LIBRARIES[@]}"; do
    name="$(_web_field "$row" 1)"
    _web_stamp_ok "$name" "$(_web_recipe "$row")" && continue
    missing+=("$row")
    pkgs+=("$(_web_field "$row" 2)")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  velmora_web_sources || return 1
  mkdir -p "$WEB_DEPS/src" "$WEB_DEPS/logs" "$WEB_DEPS/work" "$WEB_DEPS/prefix"
  local pkg
  for pkg in "${pkgs[@]}"; do
    rm -rf "$WEB_DEPS/src/$pkg"
    mkdir -p "$WEB_DEPS/src/$pkg"
    echo "Fetching Debian's source package $pkg"
    # apt checks each file against the archive's signed index, and
    # dpkg-source unpacks it with Debian's patches applied.
    (cd "$WEB_DEPS/src/$pkg" && apt-get source -qq "$pkg" >../"$pkg".log 2>&1) || {
      echo "error: apt-get source $pkg failed:" >&2
      tail -n 10 "$WEB_DEPS/src/$pkg.log" >&2
      return 1
    }
  done
  local first=() later=()
  for row in "${missing[@]}"; do
    case "$(_web_field "$row" 1)" in
      sdl2 | freetype | pugixml) first+=("$row") ;;
      *) later+=("$row") ;;
    esac
  done
  local pids=() names=() status=0 i
  for row in "${first[@]}"; do
    name="$(_web_field "$row" 1)"
    echo "Building $name for the browser (log: build/web-deps/logs/$name.log)"
    _web_build_one "$row" "$jobs" &
    pids+=($!)
    names+=("$name")
  done
  for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || { _web_report_failure "${names[$i]}"; status=1; }
  done
  [ $status -eq 0 ] || return 1
  for row in "${later[@]}"; do
    name="$(_web_field "$row" 1)"
    echo "Building $name for the browser (log: build/web-deps/logs/$name.log)"
    _web_build_one "$row" "$jobs" || { _web_report_failure "$name"; return 1; }
  done
}

# The page, into build/web/host/web: the libraries it lacks, then the game
# with its service worker; and the bare page that measurements time it
# against, into build/web/bench/web.
velmora_web_build() {  # root jobs
  velmora_web_libraries "$1/build/web-deps" "$2" || return 1
  # In CI warnings are errors here too, as in the native build.
  local werror=OFF
  [ "${CI:-}" = "true" ] && werror=ON
  (cd "$1" && cmake --preset web -G Ninja -DVELMORA_WERROR="$werror" >/dev/null &&
    cmake --build --preset web -j "$2" --target velmora_web_offline velmora_bare_page)
}

# playwright-core and pngjs for the browser test, as tests/web's lock file
# pins them, into build/web-test/ (again only when the lock file changed).
velmora_web_test_modules() {  # root
  local dir="$1/build/web-test"
  if [ -d "$dir/node_modules" ] && cmp -s "$1/tests/web/package-lock.json" "$dir/package-lock.json"; then
    return 0
  fi
  mkdir -p "$dir"
  cp "$1/tests/web/package.json" "$1/tests/web/package-lock.json" "$dir/"
  echo "Installing the browser test's npm packages into build/web-test"
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
}
