#!/usr/bin/env bash
# Installs the Debian or Ubuntu packages one make target needs, and only
# those that are missing. Safe to run any number of times.
#
# Usage: scripts/bootstrap.sh [LIST]      install what LIST needs (default: run)
#        scripts/bootstrap.sh --names LIST  print the names of LIST, one a line
#        scripts/bootstrap.sh --check LIST  check that apt can install every name
#
# Lists:
#   run   build the programs and start them (make run, make build)
#   test  run + the tests, benchmarks and the package (make test, make package)
#   fuzz  run + clang and its sanitizer run-time (make fuzz)
#
# Every name exists on Debian 12, Debian 13 and Ubuntu 24.04; where a
# package's name carries a version on some release (clang's run-time), the
# version-free name of the distribution's default is used. Some names are
# virtual on newer releases (libqt6opengl6-dev is provided by qt6-base-dev on
# Debian 13); a virtual name counts as installed when an installed package
# provides it.
set -euo pipefail

run_packages=(
  make cmake ninja-build g++
  qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libxkbcommon-dev libvulkan-dev libgl-dev
  qt6-qpa-plugins qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libeigen3-dev libglpk-dev libgdal-dev
  fonts-liberation2 fonts-wqy-microhei fonts-noto-cjk fontconfig
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth poppler-utils python3-jsonschema
  gdal-bin parallel
  iproute2  # a subnet inside the spoofing tests' private network namespace
  desktop-file-utils appstream shared-mime-info dpkg-dev file
  clang-tidy  # the checks of .clang-tidy (test clang_tidy)
)
fuzz_packages=(
  clang libclang-rt-dev
)

names_of() {
  case "$1" in
    run) printf '%s\n' "${run_packages[@]}" ;;
    test) printf '%s\n' "${run_packages[@]}" "${test_packages[@]}" ;;
    fuzz) printf '%s\n' "${run_packages[@]}" "${fuzz_packages[@]}" ;;
    *)
      echo "bootstrap: unknown package list \"$1\" (run, test or fuzz)" >&2
      exit 64
      ;;
  esac
}

# Every installed package and every name an installed package provides.
installed_names() {
  dpkg-query -W -f='${db:Status-Abbrev}|${Package}|${Provides}\n' 2>/dev/null |
    awk -F'|' '$1 ~ /^ii/ {
      print $2
      n = split($3, provided, ",")
      for (i = 1; i <= n; i++) {
        name = provided[i]
        sub(/^ +/, "", name)
        sub(/ .*/, "", name)
        if (name != "") print name
      }
    }'
}

# The names apt cannot install here (unknown, or without a candidate). One
# simulated install of all of them answers at once when every name resolves.
unresolvable() {
  local p
  if apt-get install -s -qq --no-install-recommends "$@" > /dev/null 2>&1; then
    return 0
  fi
  for p in "$@"; do
    if ! apt-get install -s -qq --no-install-recommends "$p" > /dev/null 2>&1; then
      echo "$p"
    fi
  done
}

mode=install
case "${1:-}" in
  --names) mode=names; shift ;;
  --check) mode=check; shift ;;
esac
list=${1:-run}
# Plain command substitutions, no process substitution: a chroot without
# /proc has no /dev/fd.
names=$(names_of "$list") || exit $?
mapfile -t packages <<< "$names"

if [ "$mode" = names ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi
if [ "$mode" = check ]; then
  bad=$(unresolvable "${packages[@]}")
  if [ -n "$bad" ]; then
    echo "bootstrap: apt cannot install these packages of the $list list: ${bad//$'\n'/ }" >&2
    exit 1
  fi
  exit 0
fi

if ! command -v dpkg-query > /dev/null || ! command -v apt-get > /dev/null; then
  echo "bootstrap: this machine has no apt/dpkg; install by hand: ${packages[*]}" >&2
  exit 1
fi

declare -A have
installed=$(installed_names)
while read -r name; do [ -z "$name" ] || have[$name]=1; done <<< "$installed"
missing=()
for p in "${packages[@]}"; do
  [ -n "${have[$p]:-}" ] || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo > /dev/null; then
  as_root=(sudo)
else
  echo "bootstrap: these packages are missing: ${missing[*]}" >&2
  echo "bootstrap: installing them needs root, and sudo is not installed; as root run:" >&2
  echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

echo "bootstrap: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! "${as_root[@]}" apt-get update -qq; then
  echo "bootstrap: apt-get update failed (network or package sources?)" >&2
  exit 1
fi
if ! "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
  bad=$(unresolvable "${missing[@]}")
  if [ -n "$bad" ]; then
    echo "bootstrap: apt has no installable package named: ${bad//$'\n'/ }" >&2
    echo "bootstrap: (release $(. /etc/os-release 2>/dev/null && echo "${PRETTY_NAME:-unknown}"))" >&2
  else
    echo "bootstrap: apt-get install failed; see its messages above" >&2
  fi
  exit 1
fi
