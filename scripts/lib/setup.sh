# shellcheck shell=bash
# Installing what the build needs and building the presets; sourced by scripts/test,
# scripts/run and scripts/bench.

QUELLIX_ROOT=${QUELLIX_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
QUELLIX_LOG_DIR=${QUELLIX_LOG_DIR:-$QUELLIX_ROOT/build/logs}

# The Debian packages for the native build alone, and for everything (cross builds, Wine,
# the private X server and the tools that the end-to-end tests drive it with, the metric
# twins of the Windows core faces that the Wine prefixes draw those faces with, and NSIS for
# the installer).
QUELLIX_PACKAGES_LINUX=(cmake g++ libgtest-dev libbenchmark-dev valgrind)
QUELLIX_PACKAGES_ALL=(cmake g++ mingw-w64 g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32
                      wine wine64 wine32:i386 xvfb xdotool imagemagick fonts-liberation
                      libgtest-dev libbenchmark-dev valgrind clang-14 libclang-rt-14-dev nsis)

quellix_say() { printf '%s\n' "$*"; }

_quellix_package_installed() {
  [[ $(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) == "install ok installed" ]]
}

# quellix_install_packages PACKAGE... : installs those that dpkg does not list as installed.
# A machine that has them all never touches apt.
quellix_install_packages() {
  if ! command -v dpkg-query >/dev/null 2>&1; then
    local missing_cmds=() c
    for c in cmake g++; do command -v "$c" >/dev/null 2>&1 || missing_cmds+=("$c"); done
    if ((${#missing_cmds[@]})); then
      quellix_say "not a Debian system and missing: ${missing_cmds[*]}" >&2
      return 1
    fi
    return 0
  fi

  local missing=() p
  for p in "$@"; do _quellix_package_installed "$p" || missing+=("$p"); done
  ((${#missing[@]} == 0)) && return 0

  local sudo=()
  if ((EUID != 0)); then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      quellix_say "missing packages (${missing[*]}) and neither root nor sudo to install them" >&2
      return 1
    fi
  fi

  mkdir -p "$QUELLIX_LOG_DIR"
  local log=$QUELLIX_LOG_DIR/apt.log
  quellix_say "Installing: ${missing[*]} (log: $log)"
  if [[ " ${missing[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo[@]}" dpkg --add-architecture i386 >>"$log" 2>&1 || return 1
  fi
  if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update >>"$log" 2>&1 ||
     ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" \
         </dev/null >>"$log" 2>&1; then
    quellix_say "apt-get failed; the end of $log:" >&2
    tail -n 20 "$log" >&2
    return 1
  fi
  for p in "${missing[@]}"; do
    if ! _quellix_package_installed "$p"; then
      quellix_say "still not installed after apt-get: $p" >&2
      return 1
    fi
  done
}

quellix_install_all() { quellix_install_packages "${QUELLIX_PACKAGES_ALL[@]}"; }
quellix_install_linux() { quellix_install_packages "${QUELLIX_PACKAGES_LINUX[@]}"; }

# quellix_build_preset NAME [TARGET...] : configures and builds one preset, its output in
# build/logs/build-NAME.log; on failure shows the end of it.
quellix_build_preset() {
  local preset=$1
  shift
  local target_args=()
  (($#)) && target_args=(--target "$@")
  mkdir -p "$QUELLIX_LOG_DIR"
  local log=$QUELLIX_LOG_DIR/build-$preset.log
  if (cd "$QUELLIX_ROOT" &&
      cmake --preset "$preset" &&
      cmake --build --preset "$preset" "${target_args[@]}") >"$log" 2>&1; then
    quellix_say "Built $preset"
    return 0
  fi
  local errors
  errors=$(grep -E 'error|CMake Error|undefined reference' "$log" | head -n 20)
  if [[ -n $errors ]]; then
    quellix_say "Build of $preset failed; its errors (log: $log):" >&2
    printf '%s\n' "$errors" >&2
  else
    quellix_say "Build of $preset failed; the end of $log:" >&2
    tail -n 15 "$log" >&2
  fi
  return 1
}
