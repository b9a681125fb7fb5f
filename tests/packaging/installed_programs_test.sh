#!/usr/bin/env bash
# Installs the build into a scratch prefix and runs the installed programs
# from there: --version and --help need no display, velmora-cli reads the
# installed demo catalogue, and the installed Velmora starts (offscreen) with
# the user's copy of the demo in the user's data directory.
# Usage: installed_programs_test.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" > "$scratch/install.log" ||
  { cat "$scratch/install.log"; exit 1; }

fail() { echo "FAIL: $*" >&2; exit 1; }
for f in share/velmora/Velmora.wt share/velmora/velmora.html share/ostrel/ostrel.INI; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done

# No display for the text-only options, and a home of its own.
export HOME=$scratch/home XDG_DATA_HOME=$scratch/home/data XDG_CONFIG_HOME=$scratch/home/config
mkdir -p "$HOME"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM APPDATA

version=$("$prefix/bin/velmora-cli" --version) || fail "velmora-cli --version exits $?"
[[ $version =~ ^velmora-cli\ [0-9]+\.[0-9]+ ]] || fail "velmora-cli --version says: $version"
version=$("$prefix/bin/velmora" --version) || fail "velmora --version exits $?"
[[ $version =~ ^velmora\ [0-9]+\.[0-9]+ ]] || fail "velmora --version says: $version"
# The programs that answer --help without a window system.
for program in velmora velmora-cli ostrel ostrel-cli calcclient-sim; do
  help=$("$prefix/bin/$program" --help) || fail "$program --help exits $?"
  grep -q -- "--help" <<< "$help" || fail "$program --help prints no usage: $help"
done
# The usage speaks the interface language.
help=$("$prefix/bin/velmora" --help --lang zh)
grep -q "风力发电机" <<< "$help" || fail "velmora --help is not in Chinese: $help"
help=$("$prefix/bin/velmora" --help --lang en)
grep -q "wind turbines" <<< "$help" && ! grep -q "风力发电机" <<< "$help" ||
  fail "velmora --help --lang en is not in English: $help"

info=$("$prefix/bin/velmora-cli" --lang en info "$prefix/share/velmora/Velmora.wt") ||
  fail "velmora-cli info on the installed demo exits $?"
grep -q "File version: 1.4" <<< "$info" || fail "velmora-cli info says: $info"

# The installed Velmora opens the user's copy of the demo, never the shipped file.
QT_QPA_PLATFORM=offscreen VELMORA_SCREENSHOT=$scratch/window.png \
  timeout 60 "$prefix/bin/velmora" > "$scratch/velmora.log" 2>&1 ||
  { cat "$scratch/velmora.log"; fail "the installed velmora did not start and quit"; }
copy=$XDG_DATA_HOME/velmora/Velmora.wt
[ -f "$copy" ] || fail "no user copy of the demo catalogue at $copy"
cmp -s "$copy" "$prefix/share/velmora/Velmora.wt" || fail "$copy differs from the demo"
[ -w "$copy" ] || fail "the user copy $copy is not writable"
[ -s "$scratch/window.png" ] || fail "the installed velmora showed no window"

# The installed Ostrel reads its program settings from the user's copy of the
# shipped default (made when it first needs the core limit: when a client
# registers) and writes nothing beside the programs.
share=$scratch/share
mkdir -p "$XDG_CONFIG_HOME/vesk"
printf '[ServerSettings]\nShareDir=%s/\n' "$share" > "$XDG_CONFIG_HOME/vesk/Zantu_V2.conf"
"$prefix/bin/calcclient-sim" --share "$share" --name installed --ip 127.0.0.1 > "$scratch/sim.log" 2>&1 &
sim=$!
# Ostrel reads the registration files at start (then once a minute).
for _ in $(seq 120); do
  compgen -G "$share/Clients_V4/*" > /dev/null && break
  sleep 0.5
done
QT_QPA_PLATFORM=offscreen "$prefix/bin/ostrel" > "$scratch/ostrel.log" 2>&1 &
ostrel=$!
own=$XDG_CONFIG_HOME/ostrel/ostrel.INI
for _ in $(seq 120); do
  [ -f "$own" ] && break
  sleep 0.5
done
kill "$ostrel" "$sim" 2> /dev/null || true
wait "$ostrel" "$sim" 2> /dev/null || true
[ -f "$own" ] || { cat "$scratch/ostrel.log" "$scratch/sim.log"; fail "no user copy of ostrel.INI"; }
grep -q "NrCores=0" "$own" || fail "$own is not the shipped default: $(cat "$own")"
[ -z "$(find "$prefix/bin" -name '*.INI')" ] || fail "settings were written beside the programs"
echo "installed programs work from $prefix"
