#!/usr/bin/env bash
# Stands in for one program of a run (the interrupt tests put it in the place of the program in
# a build folder of their own): the program is started with the run's arguments and input,
# interrupted after a delay, then, unless it ended as done, started once more as the next run,
# whose exit code this takes. The state is taken before, between and after, into the record folder:
#   VL_INTERRUPT_PROGRAM  the program's real path
#   VL_INTERRUPT_SIGNAL   INT (to the program's process group, as Ctrl-C), TERM, HUP or KILL (to the program)
#   VL_INTERRUPT_AFTER    a condition (bash, in the run folder) the signal waits for; none by default
#   VL_INTERRUPT_DELAY    seconds from the condition to the signal
#   VL_INTERRUPT_STATE    a command whose output is the state, run in the run folder
#   VL_INTERRUPT_RECORD   the folder of old, between, new, first-run (how the first run ended),
#                         next-run-seconds and stdin
#   VL_INTERRUPT_DONE     a condition (bash, in the run folder) that shows the job done, for a
#                         program stopped after its job and before its end; none by default
# A first run still there VL_INTERRUPT_END_SECONDS (20) after the signal is "hung" and killed, a
# next run still there after VL_INTERRUPT_NEXT_SECONDS (60) likewise.
set -uo pipefail
record="$VL_INTERRUPT_RECORD"
run_folder="$(dirname "$VL_REGISTRY_DIR")"
mkdir -p "$record"
state() { (cd "$run_folder" && eval "$VL_INTERRUPT_STATE") > "$record/$1" 2>&1; }
cat > "$record/stdin"
state old

set -m
"$VL_INTERRUPT_PROGRAM" "$@" < "$record/stdin" &
pid=$!
# The point: the condition seen true (looked at without pause), then the delay.
point=reached
cd "$run_folder"
while ! eval "${VL_INTERRUPT_AFTER:-true}"; do
  if ! kill -0 "$pid" 2> /dev/null; then
    point=missed
    break
  fi
done
cd "$OLDPWD"
sleep "$VL_INTERRUPT_DELAY"
if [[ "$VL_INTERRUPT_SIGNAL" == INT ]]; then
  kill -s INT -- "-$pid" 2> /dev/null
else
  kill -s "$VL_INTERRUPT_SIGNAL" "$pid" 2> /dev/null
fi
for _ in $(seq 1 $((${VL_INTERRUPT_END_SECONDS:-20} * 10))); do
  kill -0 "$pid" 2> /dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2> /dev/null; then
  echo hung > "$record/first-run"
  kill -s KILL -- "-$pid" 2> /dev/null
  wait "$pid"
else
  wait "$pid"
  echo "ended $? ($point)" > "$record/first-run"
fi
set +m
state between

# A first run that ended on its own as done, or was stopped once its job was done, needs no next run.
if [[ "$(cat "$record/first-run")" == "ended 0 "* ]] || (cd "$run_folder" && eval "${VL_INTERRUPT_DONE:-false}"); then
  cp "$record/between" "$record/new"
  exit 0
fi
set -m
started=$EPOCHREALTIME
"$VL_INTERRUPT_PROGRAM" "$@" < "$record/stdin" &
pid=$!
for _ in $(seq 1 $((${VL_INTERRUPT_NEXT_SECONDS:-60} * 10))); do
  kill -0 "$pid" 2> /dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2> /dev/null; then
  echo "the next run of $VL_INTERRUPT_PROGRAM did not end within ${VL_INTERRUPT_NEXT_SECONDS:-60} s" >&2
  kill -s KILL -- "-$pid" 2> /dev/null
fi
wait "$pid"
code=$?
echo "$EPOCHREALTIME - $started" | bc > "$record/next-run-seconds"
state new
exit "$code"
