#!/usr/bin/env bash
# Fuzzes every target (or those named) for a long time: until RUNS_EACH executions (default ten
# million) or SECONDS_EACH seconds (default 3600), whichever comes first, with WORKERS parallel
# processes (default 1). The corpus grows in build/fuzz/corpus/<name>, seeded
# from fuzz/corpus/<name>; a crash leaves its input in build/fuzz/artifacts/, to be added to the
# committed corpus as a regression once the code is fixed. Each target's figures (executions,
# time) end its log in build/fuzz/logs/<name>.log.
#   fuzz/run-long.sh [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${SECONDS_EACH:-3600}
runs=${RUNS_EACH:-10000000}
workers=${WORKERS:-1}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/artifacts build/fuzz/logs
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for target in build/fuzz/fuzz/*_fuzz; do names+=("$(basename "$target" _fuzz)"); done
fi
for name in "${names[@]}"; do
  mkdir -p "build/fuzz/corpus/$name"
  echo "== $name: ${seconds}s with $workers worker(s)"
  status=0
  "build/fuzz/fuzz/${name}_fuzz" -max_total_time="$seconds" -runs="$runs" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -fork="$workers" -ignore_crashes=0 -artifact_prefix="build/fuzz/artifacts/$name-" \
    "build/fuzz/corpus/$name" "fuzz/corpus/$name" > "build/fuzz/logs/$name.log" 2>&1 || status=$?
  # The last job's line holds the executions so far, their rate and the crashes, timeouts and
  # out-of-memory inputs found.
  grep -E "^#[0-9]+: |INFO: exiting|ERROR|SUMMARY" "build/fuzz/logs/$name.log" | tail -n 3
  [ "$status" -eq 0 ] || echo "$name: exit $status (see build/fuzz/logs/$name.log)"
done
