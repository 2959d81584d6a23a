#!/usr/bin/env bash
# list: the refresh configuration window logs on to the sample's tracker, enables the sample project's batch logon and saves DVIRefresh.xml
source "$(dirname "$0")/lib.sh" "$@"
run_need VlReqRefreshConfig refreshconfig_run
echo "Sample projects:"
run_tracker_sample
run_keys
picture="$run/VlReqRefreshConfig.png"
# The tracker's super user alice (her password also for batch refresh), the repository user admin.
if ! printf 'alice-tracker\n' | "$bin/refreshconfig_run" alice admin "$run/refresh.log" "$picture" 2> "$run/messages.txt"; then
  cat "$run/messages.txt" >&2
  echo "The refresh configuration of the tracker database CQ failed; the window's picture is $picture." >&2
  exit 1
fi
cp "$VL_SETTINGS_DIR/DVIRefresh.xml" "$run/"
echo "The refresh configuration of the tracker database CQ (SampleSet) is saved in $VL_SETTINGS_DIR/DVIRefresh.xml (copied to $run), the sample project's batch logon in its KAProject record; the window's picture is $picture."
