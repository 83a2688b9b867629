#!/usr/bin/env bash
# Start-up to the first frame, offscreen: the app's splash (startup_app) against a bare Qt
# Quick window with one rectangle (startup_baseline). Prints the mean CPU time and peak RSS
# of each over RUNS runs (default 10), each on a fresh device, and their ratio.
# Usage: bench/startup.sh [build/bin]
set -euo pipefail

bin=${1:-$(cd "$(dirname "$0")/.." && pwd)/build/bin}
runs=${RUNS:-10}

measure() {
    local program=$1
    for _ in $(seq "$runs"); do
        local dir
        dir=$(mktemp -d)
        XDG_DATA_HOME=$dir/share XDG_CACHE_HOME=$dir/cache XDG_CONFIG_HOME=$dir/config \
            XDG_RUNTIME_DIR=$dir QT_QPA_PLATFORM=offscreen \
            /usr/bin/time -f "%U %S %M" -o "$dir/time" "$bin/$program" >/dev/null 2>&1
        cat "$dir/time"
        rm -rf "$dir"
    done | awk '{ cpu += $1 + $2; rss += $3 } END { printf "%.3f %.0f\n", cpu / NR, rss / NR }'
}

read -r app_cpu app_rss < <(measure startup_app)
read -r base_cpu base_rss < <(measure startup_baseline)

printf '%-18s %12s %14s\n' program "cpu (s)" "peak rss (KB)"
printf '%-18s %12s %14s\n' startup_app "$app_cpu" "$app_rss"
printf '%-18s %12s %14s\n' startup_baseline "$base_cpu" "$base_rss"
awk -v ac="$app_cpu" -v bc="$base_cpu" -v ar="$app_rss" -v br="$base_rss" \
    'BEGIN { printf "ratio app/baseline: cpu %.2f, peak rss %.2f\n", (bc > 0 ? ac / bc : 0), ar / br }'
