#!/usr/bin/env bash
# own_folders_test.sh BUILD SOURCE: measure-cpu for a 1 s span, run as a user would from a home
# that has Documents, the folder of the last dialog and no XDG variables. It stops the recording
# with the save dialog up, so the monitor saves the rows at the close signal. The test passes when
# the user's home is as it was, byte for byte and entry for entry, and the script's temporary
# folder has gone from TMPDIR.
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    for f in out err; do [ -f "$work/$f" ] && { echo "--- $f" >&2; cat "$work/$f" >&2; }; done
    exit 1
}

user=$work/home
mkdir -p "$user/Documents" "$user/Measurements" "$user/.config" \
    "$user/.local/state/qv538-monitor" "$work/tmp"
# shellcheck disable=SC2016 # written for the monitor, which reads $HOME itself
echo 'XDG_DOCUMENTS_DIR="$HOME/Documents"' >"$user/.config/user-dirs.dirs"
echo "$user/Measurements" >"$user/.local/state/qv538-monitor/last-dialog-folder"

# Every entry with its type, size and time of change, and every file's checksum.
snapshot() {
    cd "$user"
    find . -printf '%p %y %s %T@\n' | sort
    find . -type f -exec md5sum {} + | sort
}
before=$(snapshot)

env -u DISPLAY -u XAUTHORITY -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
    -u XDG_CACHE_HOME -u XDG_RUNTIME_DIR HOME="$user" TMPDIR="$work/tmp" \
    "$source/tools/bare-qt-window/measure-cpu" "$build" 1 1 >"$work/out" 2>"$work/err" ||
    fail "measure-cpu ended with status $?"
grep -q '^median CPU share of 1 rounds of 1 s: bare ' "$work/out" || fail "no summary line"
! grep -q 'no save dialog' "$work/err" || fail "the recording did not run"

after=$(snapshot)
[ "$after" = "$before" ] || fail "the user's home changed:
$(diff <(echo "$before") <(echo "$after") || true)"
left=$(cd "$work/tmp" && find . -mindepth 1)
[ -z "$left" ] || fail "left in TMPDIR: $left"
echo "measure-cpu saved its recording and left the user's home and TMPDIR as they were"
