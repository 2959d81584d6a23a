# Sourced by the runs that need the desktop application (after lib.sh): desktop_start <project
# file> starts vldesktop on the project, its window's picture in $run/vldesktop.png, and waits
# until it serves; desktop_end ends it as a person's quit does (its session ends with it) and
# stops the run when it failed.
desktop_start() {
  run_need vldesktop
  "$bin/vldesktop" -RegServer
  "$bin/vldesktop" --picture "$run/vldesktop.png" "$1" 2> "$run/vldesktop.err" &
  desktop_pid=$!
  local waited
  for waited in $(seq 1 100); do
    [[ -s "$run/vldesktop.png" ]] && return 0
    if ! kill -0 "$desktop_pid" 2> /dev/null; then
      echo "vldesktop did not start on $1:" >&2
      cat "$run/vldesktop.err" >&2
      exit 1
    fi
    sleep 0.1
  done
  echo "vldesktop did not show its window within 10 s (its error output: $run/vldesktop.err)." >&2
  exit 1
}

# desktop_no_session_left: stops the run when a session file of the sample project remains, since
# every program of the run has ended by then.
desktop_no_session_left() {
  if ls "$run/sample/"*.usr > /dev/null 2>&1; then
    echo "A session is still open on the sample project: $(ls "$run/sample/"*.usr)" >&2
    exit 1
  fi
}

desktop_end() {
  kill -TERM "$desktop_pid" 2> /dev/null || true
  local code=0
  wait "$desktop_pid" || code=$?
  if [[ $code -ne 0 ]]; then
    echo "vldesktop ended with exit code $code (its error output: $run/vldesktop.err)." >&2
    exit 1
  fi
}

# For the runs' EXIT trap: the programs still running are asked to end and waited for, so that
# a failed run leaves no session behind either.
desktop_end_all() {
  local pid
  for pid in "$@"; do
    [[ -n "$pid" ]] && kill -TERM "$pid" 2> /dev/null && wait "$pid" 2> /dev/null
  done
  return 0
}
