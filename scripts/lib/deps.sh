# Debian packages the project needs to build, test and play. Sourced by the
# scripts in scripts/; installs only what is missing, so running it again is cheap.
PACKAGES=(
  build-essential
  cmake
  ninja-build
  pkg-config
  libsdl2-dev
  libsdl2-image-dev
  libsdl2-mixer-dev
  libsdl2-ttf-dev
  libfreetype-dev
  libharfbuzz-dev
  libpugixml-dev
  zlib1g-dev
  libgtest-dev
  libbenchmark-dev
  openjdk-17-jdk-headless
  xvfb
  xauth
  fonts-dejavu-core
)

# For the fuzz build (fuzz/, the fuzz preset) that scripts/test asan runs:
# clang and its libFuzzer runtime.
FUZZ_PACKAGES=(
  clang
  libclang-rt-dev
)

# Only for regenerating assets/ with tools/assets/generate.py (see
# tools/assets/install-deps); the game and its tests never need these.
GENERATOR_PACKAGES=(
  python3-cairo
  fonts-dejavu-core
  fonts-dseg
  festival
  festvox-us-slt-hts
  sox
  libsox-fmt-mp3
  lame
  optipng
  imagemagick
)

# Installs those of the given packages that are missing.
velmora_apt_install() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "error: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
      return 1
    fi
  fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq || return 1
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" || return 1
}

velmora_install_deps() { velmora_apt_install "${PACKAGES[@]}"; }

velmora_java_home() {
  if [ -z "${JAVA_HOME:-}" ] && command -v javac >/dev/null 2>&1; then
    JAVA_HOME="$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")"
    export JAVA_HOME
  fi
}
