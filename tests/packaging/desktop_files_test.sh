#!/usr/bin/env bash
# The desktop files and the AppStream metainfo pass their validators, and
# the MIME type file compiles into a MIME database.
# Usage: desktop_files_test.sh PACKAGING_DIR
set -euo pipefail
dir=$1
desktop-file-validate "$dir/velmora.desktop" "$dir/ostrel.desktop"
appstreamcli validate --no-net "$dir/com.vesk.velmora.metainfo.xml" \
  "$dir/com.vesk.ostrel.metainfo.xml"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/mime/packages"
cp "$dir/velmora-mime.xml" "$scratch/mime/packages/velmora.xml"
update-mime-database "$scratch/mime"
grep -q "application/x-velmora-catalogue" "$scratch/mime/magic"
grep -q "application/x-velmora-catalogue:\*\.wt" "$scratch/mime/globs"
