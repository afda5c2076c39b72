# The monitor driven from outside, as the operator would: xdotool moves the pointer over its
# window on the X server and clicks and types there, so the program carries no measuring hook.
# Sourced by the measuring scripts after scripts/sim-env.sh. Positions are the panel's at S.

# qv_window TITLE [SECONDS]: the id of the mapped window of that title, once it is there; nothing
# when it is not there within SECONDS (default 20).
qv_window() {
    timeout "${2:-20}" xdotool search --sync --onlyvisible --name "^$1\$" | head -1
}

# qv_monitor_window [SECONDS]: the monitor's window.
qv_monitor_window() { qv_window QV-538max "$@"; }

# qv_click WINDOW X Y: a left click at a point of the window.
qv_click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# qv_start_recording WINDOW: REC Cycle 0.1 s, typed into its entry, then START. The meter must
# have finished loading, or the controls are still dimmed.
qv_start_recording() {
    qv_click "$1" 133 388
    xdotool key ctrl+a type 0.1
    xdotool key Return
    qv_click "$1" 460 293
}

# qv_stop_recording WINDOW: STOP; the save dialog that follows proves that samples were stored.
qv_stop_recording() {
    qv_click "$1" 460 293
    if ! timeout 5 xdotool search --sync --name '^Name of File to Save$' >/dev/null; then
        echo "no save dialog after STOP: the recording did not run" >&2
        return 1
    fi
}
