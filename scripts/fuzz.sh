#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang and runs each for a bounded time,
# all at once (one process per harness). Fails on any crash, sanitizer
# report, leak, input slower than 1 s or memory above 512 MB.
# Usage: scripts/fuzz.sh [SECONDS_PER_HARNESS] [HARNESS...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
build=build-fuzz
# The Qt-free libraries, and the layout file's and the session's folders
# (Qt Core and Gui, no widgets), are built here; the other folders stay out of this build directory (the
# harnesses of readers in them compile those readers' sources themselves).
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_FUZZERS=ON -DBUILD_BENCHMARKS=OFF -DBUILD_TESTING=OFF -DSANITIZE=ON \
  "-DONLY_FOLDERS=lib;common/qt_text;catalogue/ui/file_messages;catalogue/model;catalogue/calc;catalogue/immission;catalogue/document;servermanager/core" > "$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }
if [ $# -gt 0 ]; then
  harnesses="$*"
else
  harnesses=$(cd fuzz && ls *_fuzzer.cpp | sed 's/_fuzzer\.cpp$//')
fi
targets=$(for h in $harnesses; do printf 'fuzz_%s ' "$h"; done)
# shellcheck disable=SC2086
cmake --build "$build" --target $targets

declare -A pids
for h in $harnesses; do
  seeds="fuzz/corpus/$h"
  work="$build/corpus/$h"
  mkdir -p "$work" "$build/artifacts/$h"
  if [ -d "$seeds" ]; then cp -n "$seeds"/* "$work"/ 2>/dev/null || true; fi
  echo "== fuzz_$h for ${seconds}s"
  # AddressSanitizer keeps freed memory in quarantine (256 MB by default),
  # which the 512 MB limit would count against a long run of a harness that
  # allocates much (Qt's JSON and strings); 64 MB still finds a use after free.
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0:quarantine_size_mb=64 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$build/fuzz/fuzz_$h" "$work" \
    -max_total_time="$seconds" -timeout=1 -rss_limit_mb=512 -malloc_limit_mb=512 \
    -artifact_prefix="$build/artifacts/$h/" -print_final_stats=1 \
    > "$build/fuzz_$h.log" 2>&1 &
  pids[$h]=$!
done

failed=0
for h in $harnesses; do
  if ! wait "${pids[$h]}"; then
    echo "fuzz_$h FAILED; see $build/fuzz_$h.log and $build/artifacts/$h/"
    tail -40 "$build/fuzz_$h.log"
    failed=1
  fi
  grep -E '^stat::number_of_executed_units' "$build/fuzz_$h.log" | sed "s/^/  fuzz_$h /" || true
done
exit $failed
