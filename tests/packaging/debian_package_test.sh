#!/usr/bin/env bash
# Builds the Debian package into a scratch directory and checks that it
# holds the programs, the desktop integration and the manual pages, and that
# it depends on what the programs need at run time.
# Usage: debian_package_test.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && cpack -G DEB -B "$scratch" > "$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/velmora_*.deb)
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
missing=0
for f in usr/bin/velmora usr/bin/velmora-cli usr/bin/ostrel usr/bin/calcclient-sim \
  usr/share/applications/velmora.desktop usr/share/applications/ostrel.desktop \
  usr/share/icons/hicolor/scalable/apps/velmora.svg usr/share/icons/hicolor/scalable/apps/ostrel.svg \
  usr/share/icons/hicolor/48x48/apps/velmora.png usr/share/icons/hicolor/256x256/apps/ostrel.png \
  usr/share/mime/packages/velmora.xml \
  usr/share/metainfo/com.vesk.velmora.metainfo.xml usr/share/metainfo/com.vesk.ostrel.metainfo.xml \
  usr/share/man/man1/velmora.1.gz usr/share/man/man1/velmora-cli.1.gz \
  usr/share/man/man1/ostrel.1.gz usr/share/man/man1/calcclient-sim.1.gz \
  usr/share/velmora/Velmora.wt usr/share/velmora/Velmora-demo.wtl usr/share/velmora/velmora.html \
  usr/share/velmora/velmora.en.html usr/share/ostrel/ostrel.INI \
  usr/share/doc/velmora/copyright usr/share/doc/velmora/changelog.gz; do
  if ! grep -qx "\./$f" <<< "$contents"; then
    echo "FAIL: the package lacks /$f" >&2
    missing=1
  fi
done
depends=$(dpkg-deb --field "$deb" Depends)
# libgdal: libgdal32 on Debian 12, libgdal36 on Debian 13; libglpk: the
# operating-mode solver's library.
for d in libqt6widgets6 libqt6charts6 libgdal libglpk qt6-qpa-plugins fonts-liberation2 qt6-translations-l10n; do
  if ! grep -q "$d" <<< "$depends"; then
    echo "FAIL: the package does not depend on $d: $depends" >&2
    missing=1
  fi
done
# A name given in the fixed list and found again by dpkg-shlibdeps would
# stand twice, once without the version its symbols need.
twice=$(tr ',' '\n' <<< "$depends" | sed 's/^ *//; s/[ |].*//' | sort | uniq -d)
if [ -n "$twice" ]; then
  echo "FAIL: the package names a dependency twice: $twice ($depends)" >&2
  missing=1
fi
exit $missing
