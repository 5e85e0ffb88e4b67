#!/usr/bin/env bash
# Builds the file-reader fuzz targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time on its seed
# corpus. FUZZ_SECONDS sets the time per target (20 by default). A finding
# stops the run with a non-zero exit; the input that broke the target is kept
# in build-fuzz/findings/ to be added to fuzz/corpus/<target>/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${FUZZ_SECONDS:-20}"
build="$root/build-fuzz"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRVD_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc)"

mkdir -p "$build/findings"
failed=0
passed=0
for corpus in "$root"/fuzz/corpus/*/; do
  name="$(basename "$corpus")"
  target="$build/${name}_fuzz"
  [ -x "$target" ] || { echo "fuzz: no target for corpus $name"; failed=$((failed + 1)); continue; }
  # New inputs go to a scratch folder; the seeds in the repository stay as they are.
  scratch="$(mktemp -d)"
  echo "fuzz: $name for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=0 "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/findings/$name-" "$scratch" "$corpus" \
        >"$build/findings/$name.log" 2>&1; then
    echo "fuzz: $name FAILED; log and input in $build/findings/"
    tail -n 40 "$build/findings/$name.log"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
    grep -E "stat::number_of_executed_units|Done" "$build/findings/$name.log" | sed "s/^/fuzz: $name: /"
  fi
  rm -rf "$scratch"
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
