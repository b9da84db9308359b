#!/usr/bin/env bash
# Runs the fuzz targets one after the other, each for SECONDS (default 180), with WORKERS
# processes (default 2). Usage: fuzz/run.sh [target ...]; no names: every target.
# Findings land in build/fuzz/findings/<target>/, the growing corpora in build/fuzz/corpus/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build/fuzz}"
seconds="${SECONDS_EACH:-180}"
workers="${WORKERS:-2}"
"$build/bin/mkseeds" "$build/seeds" "$build/bin"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$build"/bin/fuzz_*; do targets+=("$(basename "$t")"); done
fi
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/findings/$t" "$build/logs"
  echo "== $t"
  # Whole data and configuration files are large; the message walks fuzz faster on small inputs.
  case "$t" in
    fuzz_data_files) max_len=80000 ;;
    fuzz_configuration) max_len=50000 ;;
    fuzz_workbook) max_len=65536 ;;
    *) max_len="${MAX_LEN:-8192}" ;;
  esac
  (cd "$build/findings/$t" &&
   "$build/bin/$t" "$build/corpus/$t" "$build/seeds/$t" -max_total_time="$seconds" \
     -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 -jobs="$workers" -workers="$workers" \
     -print_final_stats=1 >"$build/logs/$t.log" 2>&1) || echo "   $t stopped: see $build/logs/$t.log"
  grep -h "stat::number_of_executed_units\|ERROR\|broken promise" "$build/findings/$t"/fuzz-*.log 2>/dev/null | sort | uniq -c | head || true
done
