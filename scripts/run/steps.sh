# Sourced by the runs that drive a program's scripted user through its standard input (after
# lib.sh): the program answers each step with lines ending in "ok" or "error <description>".
#   steps_start <name> <program> [arguments]: starts it as a co-process.
#   step <line>: sends one step; prints what the program said besides "ok"; stops the run when it
#     answers with an error, a window came that the steps gave no answer for, it says nothing for
#     $step_seconds or it has ended.
#   steps_end: sends "exit" and waits for the program's end; stops the run when it fails.
#   steps_wait: the same for a program that its last step ended.
step_seconds=${step_seconds:-60}

steps_start() {
  steps_name=$1
  shift
  # The program takes the co-process's place, so that its process id is the one ended and waited for.
  coproc STEPS { exec "$@" 2> "$run/$steps_name.err"; }
  steps_pid=$STEPS_PID
  steps_in=${STEPS[1]}
  steps_out=${STEPS[0]}
}

steps_fail() {
  echo "$steps_name: $1" >&2
  if [[ -s "$run/$steps_name.err" ]]; then
    echo "(its error output: $run/$steps_name.err)" >&2
  fi
  exit 1
}

step() {
  local line
  echo "$1" >&"$steps_in" || steps_fail "it ended before the step \"$1\"."
  while :; do
    if ! IFS= read -r -t "$step_seconds" line <&"$steps_out"; then
      steps_fail "no answer to the step \"$1\" within $step_seconds s."
    fi
    case "$line" in
      ok) return 0 ;;
      error\ *) steps_fail "the step \"$1\" failed: ${line#error }" ;;
      *": Failure")
        # A window the script gave no answer for: its user's complaint follows.
        local complaint=
        IFS= read -r -t "$step_seconds" line <&"$steps_out" && IFS= read -r -t "$step_seconds" complaint <&"$steps_out"
        steps_fail "at the step \"$1\": $complaint"
        ;;
      *) echo "$line" ;;
    esac
  done
}

steps_end() {
  step exit
  steps_wait
}

# steps_wait: waits for the end of a program that its last step ended; stops the run when it failed.
steps_wait() {
  local code=0
  wait "$steps_pid" || code=$?
  steps_pid=
  if [[ $code -ne 0 ]]; then
    steps_fail "it ended with exit code $code."
  fi
}

# For the runs' EXIT trap: a scripted user still at work is given the end of its input, so that
# the program ends on its own (its sessions with it); ended by a signal after $step_end_seconds.
step_end_seconds=5
steps_close() {
  [[ -n "${steps_pid:-}" ]] || return 0
  exec {steps_in}>&- 2> /dev/null || true
  local waited
  for waited in $(seq 1 $((step_end_seconds * 10))); do
    kill -0 "$steps_pid" 2> /dev/null || break
    sleep 0.1
  done
  kill -TERM "$steps_pid" 2> /dev/null || true
  wait "$steps_pid" 2> /dev/null || true
  return 0
}
