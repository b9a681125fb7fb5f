#!/usr/bin/env bash
# Tries the project as a new user of a fresh Debian or Ubuntu would: makes a minimal
# root file system of each release with debootstrap, installs only what the
# README names before the first command, clones the committed branch and
# runs `make test` inside (chroot, as root). With --deb it instead installs a
# built package with apt into the fresh root and starts the installed
# programs there. Run by hand (as root; it takes a while), not in CI.
#
# Usage: scripts/fresh-debian-test.sh [--make TARGET | --deb FILE.deb] RELEASE...
#   RELEASE   bookworm (12), trixie (13) or any Debian suite name; noble
#             (Ubuntu 24.04, with universe) or another Ubuntu suite name;
#             noble-emulated: Debian 13's GCC 14 with the flags Ubuntu's GCC
#             turns on by default, for a machine that cannot reach Ubuntu's
#             archive (also taken when noble's debootstrap fails)
#   TARGET    the make target to run instead of test (build: what make run builds)
# Environment:
#   FRESH_ROOT_DIR  where the root file systems and logs go
#                   (default /var/tmp/velmora-fresh-roots)
#   JOBS            build jobs inside the root (default 4)
#   MIRROR          the Debian mirror (default http://deb.debian.org/debian)
#   UBUNTU_MIRROR   the Ubuntu mirror (default http://archive.ubuntu.com/ubuntu)
#   UBUNTU_KEYRING  the keyring that checks an Ubuntu base system (default
#                   /usr/share/keyrings/ubuntu-archive-keyring.gpg); without
#                   it an Ubuntu release falls back to its emulation, unless
#                   ALLOW_UNVERIFIED_UBUNTU=1 (unsafe: runs unchecked downloads)
# A pristine root of each release is kept as <release>-base and copied for
# every run, so only the first run downloads the base system.
set -euo pipefail

deb=
target=test
case "${1:-}" in
  --deb) deb=$(realpath "$2"); shift 2 ;;
  --make) target=$2; shift 2 ;;
esac
[ $# -gt 0 ] || { sed -n '2,20p' "$0"; exit 64; }
[ "$(id -u)" -eq 0 ] || { echo "fresh-debian-test: needs root (debootstrap, chroot)" >&2; exit 1; }
command -v debootstrap > /dev/null ||
  { echo "fresh-debian-test: needs debootstrap: apt-get install debootstrap" >&2; exit 1; }

work=${FRESH_ROOT_DIR:-/var/tmp/velmora-fresh-roots}
jobs=${JOBS:-4}
mirror=${MIRROR:-http://deb.debian.org/debian}
ubuntu_mirror=${UBUNTU_MIRROR:-http://archive.ubuntu.com/ubuntu}
# What Ubuntu's GCC 13 and 14 define or enable without being asked
# (gcc -Q --help=common and -dM -E on Ubuntu 24.04); -fstack-protector-strong
# and PIE are the defaults of Debian's GCC as well.
ubuntu_default_flags="-D_FORTIFY_SOURCE=3 -fstack-clash-protection -fcf-protection -Wformat-security"
repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
branch=$(git -C "$repo" rev-parse --abbrev-ref HEAD)
mkdir -p "$work"

suite_of() {
  case "$1" in
    12) echo bookworm ;;
    13) echo trixie ;;
    24.04) echo noble ;;
    *) echo "$1" ;;
  esac
}

is_ubuntu() {
  case "$1" in
    focal | jammy | noble | oracular | plucky | questing) return 0 ;;
    *) return 1 ;;
  esac
}

# debootstrap <suite> <dir>: a minimal root of a Debian or Ubuntu suite.
bootstrap_root() {
  local suite=$1 dir=$2 script
  if ! is_ubuntu "$suite"; then
    debootstrap --variant=minbase "$suite" "$dir" "$mirror"
    return
  fi
  # Debian's debootstrap may predate the suite; every Ubuntu suite since 7.10
  # is bootstrapped by the same script.
  script=/usr/share/debootstrap/scripts/$suite
  [ -e "$script" ] || script=/usr/share/debootstrap/scripts/gutsy
  # The base system is checked against Ubuntu's archive keyring: the host's,
  # or the one UBUNTU_KEYRING names. Without one nothing unchecked is run
  # unless ALLOW_UNVERIFIED_UBUNTU=1 asks for it (then only the root's own apt
  # checks what comes after the base system); otherwise the caller falls back
  # to the emulated release.
  local keyring=${UBUNTU_KEYRING:-/usr/share/keyrings/ubuntu-archive-keyring.gpg} check
  if [ -r "$keyring" ]; then
    check=(--keyring="$keyring")
  elif [ "${ALLOW_UNVERIFIED_UBUNTU:-0}" = 1 ]; then
    echo "fresh-debian-test: fetching $suite's base system WITHOUT checking its signatures" >&2
    check=(--no-check-gpg)
  else
    echo "fresh-debian-test: no Ubuntu archive keyring ($keyring) to check $suite's base system" \
      "with (set UBUNTU_KEYRING, or ALLOW_UNVERIFIED_UBUNTU=1 to skip the check)" >&2
    return 1
  fi
  debootstrap --variant=minbase --components=main,universe "${check[@]}" \
    "$suite" "$dir" "$ubuntu_mirror" "$script"
}

mounted=()
unmount_all() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[$i]}" 2> /dev/null || true; done
  mounted=()
}
trap unmount_all EXIT

mount_into() {
  local root=$1
  mount -t proc proc "$root/proc" && mounted+=("$root/proc")
  # Nothing mounted below the root's /dev may reach the host's.
  mount --bind /dev "$root/dev" && mounted+=("$root/dev") && mount --make-rslave "$root/dev"
  mount --bind /dev/pts "$root/dev/pts" && mounted+=("$root/dev/pts")
  mount -t tmpfs tmpfs "$root/dev/shm" && mounted+=("$root/dev/shm")
  cp /etc/resolv.conf "$root/etc/resolv.conf"
}

in_root() {
  local root=$1
  shift
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}

status=0
for release in "$@"; do
  suite=$(suite_of "$release")
  flags=
  if [ "$suite" = noble-emulated ]; then
    suite=trixie
    flags=$ubuntu_default_flags
  fi
  base=$work/$suite-base
  if [ ! -x "$base/bin/bash" ]; then
    echo "== $suite: debootstrap into $base"
    rm -rf "$base"
    if ! bootstrap_root "$suite" "$base" > "$work/$suite-debootstrap.log" 2>&1; then
      echo "debootstrap failed, see $work/$suite-debootstrap.log" >&2
      if [ "$suite" != noble ] || [ -n "$deb" ]; then exit 1; fi
      echo "== noble: not bootstrapped (unreachable, or no keyring to check it: see the log); emulated with trixie and Ubuntu's default flags" >&2
      rm -rf "$base"
      suite=trixie
      flags=$ubuntu_default_flags
      base=$work/$suite-base
      if [ ! -x "$base/bin/bash" ]; then
        bootstrap_root "$suite" "$base" > "$work/$suite-debootstrap.log" 2>&1 ||
          { echo "debootstrap failed, see $work/$suite-debootstrap.log" >&2; exit 1; }
      fi
    fi
  fi
  mode=$([ -n "$deb" ] && echo deb || echo "make-$target")
  [ -z "$flags" ] || mode=ubuntu-flags-$mode
  root=$work/$suite-$mode
  log=$work/$suite-$mode.log
  rm -rf "$root"
  cp -a "$base" "$root"
  mount_into "$root"
  echo "== $suite${flags:+ (CXXFLAGS=$flags)}: $([ -n "$deb" ] && echo "apt install $(basename "$deb")" || echo "make $target") (log: $log)"
  if [ -n "$deb" ]; then
    cp "$deb" "$root/root/"
    script="set -ex
      cd /root
      apt-get update -qq
      apt-get install -y -qq --no-install-recommends ./$(basename "$deb") xvfb xauth
      velmora --version
      velmora-cli --version
      velmora-cli info /usr/share/velmora/Velmora.wt
      test -f /usr/share/mime/packages/velmora.xml
      grep -q application/x-velmora-catalogue /usr/share/mime/globs2
      test -f /usr/share/applications/velmora.desktop
      Xvfb :77 -screen 0 1400x1000x24 > /tmp/xvfb.log 2>&1 &
      sleep 2
      DISPLAY=:77 VELMORA_SCREENSHOT=/root/velmora-window.png timeout 120 velmora
      test -s /root/.local/share/velmora/Velmora.wt
      test -s /root/velmora-window.png
      kill %1"
  else
    git clone -q --branch "$branch" "$repo" "$root/root/velmora"
    script="set -ex
      apt-get update -qq
      apt-get install -y -qq --no-install-recommends make git
      cd /root/velmora
      CFLAGS='$flags' CXXFLAGS='$flags' make $target JOBS=$jobs"
  fi
  if in_root "$root" bash -c "$script" > "$log" 2>&1; then
    echo "== $suite: passed"
  else
    echo "== $suite: FAILED; the end of $log:"
    tail -30 "$log"
    status=1
  fi
  [ -z "$deb" ] || cp "$root/root/velmora-window.png" "$work/$suite-velmora-window.png" 2> /dev/null || true
  unmount_all
done
exit $status
