#!/usr/bin/env bash
# Start-up to the first frame, offscreen: the app's splash (startup_app) against a bare Qt
# Quick window with one rectangle (startup_baseline). Prints the mean CPU time and peak RSS
# of each over RUNS runs (default 10), each on a fresh device, and their ratio. The two
# programs take turns, so a busy moment of the machine weighs on both alike.
# Usage: bench/startup.sh [build/bin]
set -euo pipefail

bin=${1:-$(cd "$(dirname "$0")/.." && pwd)/build/bin}
runs=${RUNS:-10}

# One run of a program on a fresh device: "<name> <cpu seconds> <peak rss KB>".
measure() {
    local program=$1 dir
    dir=$(mktemp -d)
    XDG_DATA_HOME=$dir/share XDG_CACHE_HOME=$dir/cache XDG_CONFIG_HOME=$dir/config \
        XDG_RUNTIME_DIR=$dir QT_QPA_PLATFORM=offscreen \
        /usr/bin/time -f "%U %S %M" -o "$dir/time" "$bin/$program" >/dev/null 2>&1
    awk -v name="$program" '{ print name, $1 + $2, $3 }' "$dir/time"
    rm -rf "$dir"
}

for _ in $(seq "$runs"); do
    measure startup_app
    measure startup_baseline
done | awk '
    { cpu[$1] += $2; rss[$1] += $3; n[$1]++ }
    END {
        printf "%-18s %12s %14s\n", "program", "cpu (s)", "peak rss (KB)"
        for (p in n) printf "%-18s %12.3f %14.0f\n", p, cpu[p] / n[p], rss[p] / n[p]
        a = "startup_app"; b = "startup_baseline"
        printf "ratio app/baseline: cpu %.2f, peak rss %.2f\n",
            (cpu[b] > 0 ? (cpu[a] / n[a]) / (cpu[b] / n[b]) : 0), (rss[a] / n[a]) / (rss[b] / n[b])
    }'
