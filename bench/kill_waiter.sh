#!/usr/bin/env bash
# kill -9 of the app at random instants while its waiter collects dishes and sends them, then a
# restart on the same device store, KILLS times (build/bin/waiter_loop: the app's core driven
# as a waiter). The demo server and its printer simulators run throughout, in fault mode when
# FAULT_RATE is above 0. At the end the waiter presses "Gọi món" for what is left, and
# build/bin/kill_check compares the server's database and the printers' tickets with what was
# collected: dishes lost, dishes doubled, sendings printed twice.
#
# Settings (environment): KILLS (200), SEED (1: the kill instants and the faults),
# FAULT_RATE (0), TIMEOUT_MS (600: the app's client time-out), DELAY_MS (900: late answers),
# MAX_DELAY_MS (1500: the longest run before a kill), BUILD (build), KEEP (keep the work folder),
# SERVER_OPTIONS (more options of the server, e.g. --without-keys).
set -euo pipefail
cd "$(dirname "$0")/.."
KILLS=${KILLS:-200}
SEED=${SEED:-1}
FAULT_RATE=${FAULT_RATE:-0}
TIMEOUT_MS=${TIMEOUT_MS:-600}
DELAY_MS=${DELAY_MS:-900}
MAX_DELAY_MS=${MAX_DELAY_MS:-1500}
BIN=${BUILD:-build}/bin
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    if [[ -z "${KEEP:-}" ]]; then rm -rf "$work"; else echo "work folder: $work"; fi
}
trap cleanup EXIT

faults() { echo --fault-seed $(($SEED + $1)) --fault-rate "$FAULT_RATE" --fault-delay-ms "$DELAY_MS"; }

# Starts the demo executable in the background and sets $announced to the port it prints.
start_demo() {
    local name=$1
    shift
    "$BIN/restaurant-demo-server" "$@" >"$work/$name.out" 2>"$work/$name.err" &
    pids+=($!)
    for _ in $(seq 100); do
        announced=$(sed -n 's/listening on //p' "$work/$name.out")
        if [[ -n "$announced" ]]; then return; fi
        sleep 0.1
    done
    echo "$name did not start" >&2
    exit 1
}

started=$(date +%s)
start_demo kitchen --printer 0 --out "$work/kitchen.txt" $(faults 1)
kitchen=$announced
start_demo bar --printer 0 --out "$work/bar.txt" $(faults 2)
bar=$announced
start_demo server --port 0 --data "$work/server" --kitchen-printer "$kitchen" \
    --bar-printer "$bar" $(faults 0) ${SERVER_OPTIONS:-}
api="http://127.0.0.1:$announced/api"
export ZADIRAV_CLIENT_TIMEOUT_MS=$TIMEOUT_MS QT_QPA_PLATFORM=offscreen
export XDG_DATA_HOME=$work/xdg XDG_CACHE_HOME=$work/xdg XDG_CONFIG_HOME=$work/xdg
waiter=("$BIN/waiter_loop" "$api" "$work/storage.sqlite" "$work/journal.txt")

# The kill instants, in milliseconds after each start, from the seed.
awk -v n="$KILLS" -v seed="$SEED" -v max="$MAX_DELAY_MS" \
    'BEGIN { srand(seed); for (i = 0; i < n; i++) printf "%d\n", 20 + rand() * (max - 20) }' \
    >"$work/instants"
while read -r ms; do
    "${waiter[@]}" 2>>"$work/waiter.err" &
    pid=$!
    sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
done <"$work/instants"
"${waiter[@]}" --drain 2>>"$work/waiter.err" || echo "the last run left dishes collected"

for pid in "${pids[@]}"; do kill "$pid"; done
wait
pids=()
elapsed=$(($(date +%s) - started))
echo "kills: $KILLS, seed $SEED, fault rate $FAULT_RATE, client time-out $TIMEOUT_MS ms"
for name in server kitchen bar; do
    grep -h "^faults:" "$work/$name.err" | sed "s/^/$name /" || true
done
status=0
"$BIN/kill_check" "$work/journal.txt" "$work/storage.sqlite" "$work/server/restaurant.sqlite" \
    "$work/kitchen.txt" "$work/bar.txt" || status=$?
echo "time: $elapsed s"
exit $status
