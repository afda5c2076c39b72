#!/usr/bin/env bash
# install_test.sh BUILD SOURCE: installs the build into a temporary prefix whose name holds
# blanks, quotes, a backtick and a dollar, checks the desktop entry and the icons, and starts the
# entry with gio, as a menu does, from an unrelated working folder against the simulated meter.
# It passes when the installed binary runs, the meter hears the monitor's poll every 2 s and the
# first beep has loaded the sound module from the installed resource folder, so the installed
# binary found its port and its own files. The screen goes to BUILD/install-test.png for a person.
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
. "$source/scripts/sim-env.sh"
. "$source/tools/bare-qt-window/drive-monitor.sh"
monitor=
# gio's child is not this script's: it is ended and waited for here, before its folders go.
end_monitor() {
    [ -n "$monitor" ] || return 0
    kill "$monitor" 2>/dev/null || true
    for _ in $(seq 100); do qv_running "$monitor" || break; sleep 0.1; done
}
trap 'end_monitor; qv_cleanup' EXIT

fail() {
    echo "FAIL: $*" >&2
    for f in heard.log monitor.err; do
        [ -f "$qv_tmp/$f" ] && { echo "--- $f" >&2; cat "$qv_tmp/$f" >&2; }
    done
    exit 1
}

# shellcheck disable=SC2016 # the dollar and the backticks are part of the name
prefix=$qv_tmp/'Lab Tools/"QV" $5 `x`'
cmake --install "$build" --prefix "$prefix" >"$qv_tmp/install.log" || fail "cmake --install"
entry=$prefix/share/applications/qv538-monitor.desktop
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
# One quoted argument, its specials escaped and each backslash doubled for the file's strings.
# shellcheck disable=SC2016
grep -qxF 'Exec="'"$qv_tmp"'/Lab Tools/\\"QV\\" \\$5 \\`x\\`/bin/qv538-monitor"' "$entry" ||
    fail "Exec does not name the installed binary as one quoted argument"
grep -qxF "TryExec=$prefix/bin/qv538-monitor" "$entry" || fail "TryExec is not the plain path"
for size in 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256; do
    icon=$prefix/share/icons/hicolor/$size/apps/qv538-monitor.png
    [ "$(identify -format '%m %wx%h' "$icon")" = "PNG $size" ] || fail "icon $size"
done

qv_start_sim "$build" --on --log "$qv_tmp/heard.log"
# Judgement, buzzer and polarity on with the limits -3270.0 and 3270.0 mT: every DC reading is OK,
# so the beep sounds at the first half second.
qv_write_settings '\x01\x01\x00\x60\x4c\xc5\x00\x60\x4c\x45\x01'

unset DISPLAY
qv_start_xvfb
mkdir "$qv_tmp/elsewhere"
(cd "$qv_tmp/elsewhere" && exec env -u QT_QPA_PLATFORM gio launch "$entry") \
    2>"$qv_tmp/monitor.err" || fail "gio launch refused the desktop entry"
window=$(qv_monitor_window 20)
[ -n "$window" ] || fail "the entry showed no monitor window in 20 s"
monitor=$(xdotool getwindowpid "$window")
[ "$(readlink "/proc/$monitor/exe")" = "$prefix/bin/qv538-monitor" ] ||
    fail "the window is not the installed binary's: $(readlink "/proc/$monitor/exe")"
[ "$(readlink "/proc/$monitor/cwd")" = "$qv_tmp/elsewhere" ] || fail "not started from elsewhere"

module=$prefix/libexec/qv538-monitor/qv_sound.so
polls=0
loaded=no
for _ in $(seq 100); do
    qv_running "$monitor" || fail "the installed monitor ended"
    polls=$(grep -c '^cmd C6 poll$' "$qv_tmp/heard.log" || true)
    grep -qF "$module" "/proc/$monitor/maps" 2>/dev/null && loaded=yes
    [ "$polls" -ge 2 ] && [ "$loaded" = yes ] && break
    sleep 0.1
done
import -window root "$build/install-test.png" 2>/dev/null || true
[ "$polls" -ge 2 ] || fail "the meter heard $polls polls in 10 s"
[ "$loaded" = yes ] || fail "the sound module was not loaded from $module"
! grep -q 'no sound' "$qv_tmp/monitor.err" || fail "the monitor found no sound module"
echo "installed monitor ran from $qv_tmp/elsewhere: $polls polls heard, sound module loaded"
