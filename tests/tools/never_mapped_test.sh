#!/usr/bin/env bash
# never_mapped_test.sh BUILD SOURCE: measure-window with a bare window that never shows one, and
# with one that ends at once. Each time the script must end with its message and status 1 and
# leave no program it started running, while its caller and a bystander of the same process group
# live on.
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
. "$source/scripts/sim-env.sh"
trap qv_cleanup EXIT
trap 'echo "FAIL: measure-window ended its caller" >&2; exit 1' TERM

fail() {
    echo "FAIL: $*" >&2
    [ -f "$qv_tmp/err" ] && { echo "--- err" >&2; cat "$qv_tmp/err" >&2; }
    exit 1
}

# A build folder whose bare window is a stand-in that writes down its pid and then does BEHAVIOUR.
mkdir -p "$qv_tmp/build/bin"
for tool in map-timer meter-sim; do ln -s "$build/bin/$tool" "$qv_tmp/build/bin/$tool"; done
stand_in() {
    local program=$qv_tmp/build/bin/bare-qt-window
    printf '#!/bin/sh\necho $$ >"%s"\n%s\n' "$qv_tmp/stand-in.pid" "$1" >"$program"
    chmod +x "$program"
}

sleep 300 &
bystander=$!
qv_pids+=("$bystander")

while IFS='|' read -r behaviour message; do
    stand_in "$behaviour"
    rm -f "$qv_tmp/stand-in.pid"
    status=0
    env -u DISPLAY "$source/tools/bare-qt-window/measure-window" "$qv_tmp/build" 1 \
        >"$qv_tmp/out" 2>"$qv_tmp/err" || status=$?
    [ "$status" = 1 ] || fail "'$behaviour': status $status, not 1"
    grep -qxF "$message" "$qv_tmp/err" || fail "'$behaviour': not said: $message"
    [ -s "$qv_tmp/stand-in.pid" ] || fail "'$behaviour': the stand-in never ran"
    ! qv_running "$(cat "$qv_tmp/stand-in.pid")" || fail "'$behaviour': the stand-in still runs"
    qv_running "$bystander" || fail "'$behaviour': the bystander was ended"
done <<'CASES'
exec sleep 300|measure-window: bare-qt-window showed no window within 10 s
exit 3|measure-window: bare-qt-window ended before its window showed
CASES
echo "measure-window ended with status 1 and its message, and only what it started, both times"
