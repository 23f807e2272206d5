# Sourced by scripts/test: a private headless desktop session for the tests.
# start_x_session starts Xvfb on a free display, openbox as window manager and a
# session D-Bus, and exports DISPLAY and DBUS_SESSION_BUS_ADDRESS;
# stop_x_session ends exactly the processes it started.

x_session_pids=()
x_session_dir=""

not() { ! "$@"; }

# Polls "$@" until it succeeds or the deadline (seconds) passes.
wait_until() {
  local deadline=$(($(date +%s) + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    (($(date +%s) < deadline)) || return 1
    sleep 0.1
  done
}

# True while the process lives; a zombie child waiting to be reaped counts as gone.
process_alive() {
  [[ -r "/proc/$1/stat" ]] && [[ "$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1)" != Z ]]
}

window_manager_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}

start_x_session() {
  x_session_dir=$(mktemp -d "${TMPDIR:-/tmp}/skilldb-xsession.XXXXXX")
  # Every process of the session inherits this mark, so that stop_x_session can find
  # what the bus started (the accessibility bus) and what a failed test left behind.
  export SKILLDB_X_SESSION=$x_session_dir

  # -displayfd lets the server pick a free display number and tells it once ready.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$x_session_dir/display" >"$x_session_dir/xvfb.log" 2>&1 &
  x_session_pids+=($!)
  if ! wait_until 20 grep -q '[0-9]' "$x_session_dir/display"; then
    echo "x-session: Xvfb did not start:" >&2
    cat "$x_session_dir/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(tr -d '[:space:]' <"$x_session_dir/display")"

  # Our own runtime folder keeps per-session sockets and locks of this run apart
  # from any desktop session of the same user.
  export XDG_RUNTIME_DIR="$x_session_dir/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  # The editors' recovery journals stay in this run, not in the user's home.
  export XDG_STATE_HOME="$x_session_dir/state"

  local bus
  bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || return 1
  export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
  x_session_pids+=("$(sed -n 2p <<<"$bus")")

  openbox --sm-disable >"$x_session_dir/openbox.log" 2>&1 &
  x_session_pids+=($!)
  if ! wait_until 20 window_manager_running; then
    echo "x-session: openbox did not start:" >&2
    cat "$x_session_dir/openbox.log" >&2
    return 1
  fi
  unset QT_QPA_PLATFORM
  echo "x-session: DISPLAY=$DISPLAY with openbox and a session bus"
}

# Processes other than this shell that carry the session's mark.
session_stragglers() {
  local file pid
  for file in $(grep -lzxF "SKILLDB_X_SESSION=$x_session_dir" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${file#/proc/}
    pid=${pid%/environ}
    [[ $pid != "$$" && $pid != "$BASHPID" ]] && echo "$pid"
  done
}

stop_processes() {
  local pid
  for pid in "$@"; do
    kill -TERM "$pid" 2>/dev/null || true
  done
  for pid in "$@"; do
    wait_until 5 not process_alive "$pid" || kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}

stop_x_session() {
  [[ -n "$x_session_dir" ]] || return 0
  local tracked=" ${x_session_pids[*]} " stragglers=() pid
  for pid in $(session_stragglers); do
    [[ $tracked == *" $pid "* ]] || stragglers+=("$pid")
  done
  ((${#stragglers[@]} == 0)) || stop_processes "${stragglers[@]}"
  # The window manager and the bus before the X server they talk to.
  local reversed=()
  for pid in "${x_session_pids[@]}"; do reversed=("$pid" "${reversed[@]}"); done
  ((${#reversed[@]} == 0)) || stop_processes "${reversed[@]}"
  x_session_pids=()
  rm -rf "$x_session_dir"
  x_session_dir=""
  unset SKILLDB_X_SESSION
}
