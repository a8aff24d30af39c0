#!/usr/bin/env bash
# Builds the fuzz targets, replays each one's committed corpus and fuzzes it for a few seconds
# (FUZZ_SECONDS, default 5). A crash, a leak, a hang (over 10 s on one input) or an input using
# more than 2 GB fails the run; what reproduces it is in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-5}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/artifacts build/fuzz/logs
for target in build/fuzz/fuzz/*_fuzz; do
  name=$(basename "$target" _fuzz)
  log="build/fuzz/logs/$name-ci.log"
  found=$(mktemp -d)  # inputs found now stay out of the committed corpus
  status=0
  {
    "$target" -runs=0 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="build/fuzz/artifacts/$name-" \
      "fuzz/corpus/$name" &&
      "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="build/fuzz/artifacts/$name-" "$found" "fuzz/corpus/$name"
  } > "$log" 2>&1 || status=$?
  rm -rf "$found"
  runs=$(grep -o "stat::number_of_executed_units: *[0-9]*" "$log" | grep -o "[0-9]*$" || echo "?")
  if [ "$status" -ne 0 ]; then
    grep -E "ERROR|SUMMARY|Test unit written" "$log" || tail -n 20 "$log"
    echo "fuzz $name: FAILED (log: $log)"
    exit 1
  fi
  echo "fuzz $name: corpus replayed, $runs runs in ${seconds}s"
done
