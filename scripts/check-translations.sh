#!/usr/bin/env bash
# Fails when a translation file is not up to date with the code: lupdate,
# run over the folders on a copy of the file, changes the copy (a text was
# added, changed or removed in the code and not in the file), or the file
# holds an entry without a finished translation.
#   check-translations.sh LUPDATE TS_FILE FOLDER... -- LUPDATE_OPTION...
set -euo pipefail

if [ $# -lt 4 ]; then
  echo "usage: $0 LUPDATE TS_FILE FOLDER... -- LUPDATE_OPTION..." >&2
  exit 2
fi
lupdate=$1
ts=$2
shift 2
folders=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  folders+=("$1")
  shift
done
[ $# -gt 0 ] && shift
options=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy="$work/$(basename "$ts")"
cp "$ts" "$copy"

if ! "$lupdate" -silent "${options[@]}" "${folders[@]}" -ts "$copy" >"$work/lupdate.log" 2>&1; then
  cat "$work/lupdate.log" >&2
  echo "$ts: lupdate failed" >&2
  exit 1
fi
status=0
if ! cmp -s "$ts" "$copy"; then
  echo "$ts is not up to date with the code (run the build target update_translations):" >&2
  diff -u "$ts" "$copy" >&2 || true
  status=1
fi
if grep -n -E 'type="(unfinished|vanished|obsolete)"' "$copy" >&2; then
  echo "$ts has entries without a finished translation (above)" >&2
  status=1
fi
exit $status
