#!/usr/bin/env bash
# Runs a command on a display of its own: a virtual X server, and with --window-manager
# openbox on it too. Both are stopped when the command ends.
#   on_x_display.sh [--window-manager] COMMAND [ARGUMENT...]
# Exits 77 (a skipped test) when a program it needs is missing.
set -euo pipefail

window_manager=0
if [ "${1:-}" = --window-manager ]; then
    window_manager=1
    shift
fi
[ $# -gt 0 ] || { echo "usage: $0 [--window-manager] COMMAND [ARGUMENT...]" >&2; exit 2; }

needed=(Xvfb xprop xwininfo)
[ $window_manager -eq 0 ] || needed+=(openbox)
for program in "${needed[@]}"; do
    command -v "$program" >/dev/null || { echo "$program is not installed" >&2; exit 77; }
done

readonly wait_seconds=10
scratch=$(mktemp -d)
server_pid=
manager_pid=
stop() {
    [ -z "$manager_pid" ] || kill "$manager_pid" 2>/dev/null || true
    [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap stop EXIT

# The server writes its display number once it takes connections.
mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" \
    2>"$scratch/server.log" &
server_pid=$!
if ! read -r -t $wait_seconds number <"$scratch/display"; then
    echo "the X server did not start:" >&2
    cat "$scratch/server.log" >&2
    exit 1
fi
export DISPLAY=":$number"

# Clients are let in once the server answers one.
deadline=$((SECONDS + wait_seconds))
until xprop -root >/dev/null 2>&1; do
    if [ $SECONDS -ge $deadline ]; then
        echo "the X server does not answer:" >&2
        cat "$scratch/server.log" >&2
        exit 1
    fi
    sleep 0.05
done

if [ $window_manager -eq 1 ]; then
    # Its own settings only, none of the person's running the tests. On a loaded machine
    # openbox has been seen to give up on a display that answers; it is started a second
    # time then.
    for attempt in 1 2; do
        XDG_CONFIG_HOME="$scratch" openbox --sm-disable >"$scratch/manager.log" 2>&1 &
        manager_pid=$!
        deadline=$((SECONDS + wait_seconds))
        until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
            if [ $SECONDS -ge $deadline ] || ! kill -0 "$manager_pid" 2>/dev/null; then
                break
            fi
            sleep 0.05
        done
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            break
        fi
        kill "$manager_pid" 2>/dev/null || true
        wait "$manager_pid" 2>/dev/null || true
        manager_pid=
        if [ $attempt -eq 2 ]; then
            echo "the window manager did not start:" >&2
            cat "$scratch/manager.log" >&2
            exit 1
        fi
    done
fi

mkdir -m 700 "$scratch/runtime"
XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb "$@"
