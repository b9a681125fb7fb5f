#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over the sources of the
# libraries below the widgets (the Qt-free layers, the document floor,
# Ostrel's platform layer and the shared Qt helpers), two at a time; fails
# on any finding. The widget folders are left out: their translation units
# parse the whole of Qt Widgets and would take the check past three minutes
# on two cores.
#   clang-tidy-check.sh CLANG_TIDY BUILD_DIR SOURCE_DIR
set -euo pipefail
tidy=$1
build=$2
source=$3
cd "$source"
folders=(lib common catalogue/model catalogue/calc catalogue/print catalogue/document
         catalogue/immission catalogue/optimise catalogue/gis servermanager/core servermanager/net)
files=()
for folder in "${folders[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r file; do files+=("$file"); done < <(find "$folder" -name '*.cpp' | sort)
done
# The build's flags are GCC's; clang-tidy need not know all of them.
printf '%s\n' "${files[@]}" |
  xargs -P 2 -n 4 "$tidy" -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option
