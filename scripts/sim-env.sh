# The simulated meter wired to the monitor through a temporary folder, which also holds the
# monitor's home, and Xvfb when there is no display. Sourced by scripts/demo, the measuring tools
# and the install test; the caller sets a trap that runs qv_cleanup.
qv_pids=()
qv_tmp=$(mktemp -d)

qv_cleanup() {
    for p in "${qv_pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$qv_tmp"
}

# qv_own_folders: a home with its Documents and the XDG folders inside the temporary folder, for
# everything started after it: a recording saved at a close signal, the last dialog folder and
# Qt's caches land there, never in the user's own. A desktop session's runtime folder is kept, for
# its display and sound; without one, Qt would make its own in /tmp.
qv_own_folders() {
    [ "${HOME:-}" != "$qv_tmp/home" ] || return 0
    # The cookie of the user's X display is found where it was.
    [ -z "${DISPLAY:-}" ] || export XAUTHORITY="${XAUTHORITY:-${HOME:-}/.Xauthority}"
    export HOME="$qv_tmp/home" XDG_CONFIG_HOME="$qv_tmp/config" XDG_DATA_HOME="$qv_tmp/data" \
        XDG_STATE_HOME="$qv_tmp/state" XDG_CACHE_HOME="$qv_tmp/cache"
    mkdir -p "$HOME/Documents" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" \
        "$XDG_CACHE_HOME"
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        export XDG_RUNTIME_DIR="$qv_tmp/runtime"
        mkdir -m 700 "$XDG_RUNTIME_DIR"
    fi
}

# qv_start_sim BUILD_DIR [meter-sim options...]: starts the meter on a pseudo-terminal and points
# the registry override of the monitor's own config folder at it (qv_own_folders).
qv_start_sim() {
    local build=$1
    shift
    qv_own_folders
    mkdir -p "$XDG_CONFIG_HOME/qv538-monitor"
    "$build/bin/meter-sim" "$@" --link "$qv_tmp/ttyQV538" >"$qv_tmp/sim.out" 2>"$qv_tmp/sim.log" &
    qv_pids+=($!)
    for _ in $(seq 50); do [ -e "$qv_tmp/ttyQV538" ] && break; sleep 0.1; done
    cat >"$XDG_CONFIG_HOME/qv538-monitor/registry.reg" <<REG
REGEDIT4

[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Enum\\USB\\Vid_10c4&Pid_ea60&Mi_00\\0001_00\\Device Parameters]
"PortName"="$qv_tmp/ttyQV538"
REG
}

# qv_running PID: whether the process runs; a zombie that no one has reaped yet does not.
qv_running() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) } # the state follows the name, which may hold blanks and parentheses
    [ "${stat%% *}" != Z ]
}

# qv_median_of FILE NAME COLUMN: the median of the COLUMN of the lines of FILE that begin with
# NAME, for the measuring tools.
qv_median_of() {
    awk -v n="$2" -v c="$3" '$1 == n { print $c }' "$1" | sort -n |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# qv_write_settings BYTES: the settings file the monitor will find on its drive C:, as printf
# writes BYTES (switches, two little-endian floats, polarity).
qv_write_settings() {
    local folder="$XDG_DATA_HOME/qv538-monitor/drive_c/QV538_SET"
    mkdir -p "$folder"
    printf "$1" >"$folder/QV538set.cfg"
}

# qv_start_xvfb: a virtual display, unless one is there already. Xvfb picks a free display number
# and writes it once it accepts clients, so two checkouts never fight over one display.
qv_start_xvfb() {
    [ -z "${DISPLAY:-}" ] || return 0
    local number="$qv_tmp/xvfb.display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number" >"$qv_tmp/xvfb.log" 2>&1 &
    qv_pids+=($!)
    for _ in $(seq 100); do grep -q '^[0-9][0-9]*$' "$number" 2>/dev/null && break; sleep 0.05; done
    if ! grep -q '^[0-9][0-9]*$' "$number" 2>/dev/null; then
        echo "Xvfb did not start:" >&2
        cat "$qv_tmp/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$(cat "$number")"
}
