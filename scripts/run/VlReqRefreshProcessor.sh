#!/usr/bin/env bash
# list: one batch refresh of the sample's tracker database CQ: every linked requirement of the sample project refreshed through the integration
source "$(dirname "$0")/lib.sh" "$@"
run_need VlReqRefreshProcessor plexorupgrade_run refreshconfig_run
echo "Sample projects:"
run_tracker_sample setup
run_keys
# The integration in the sample: its old-form links upgraded to proxies, then the refresh
# settings saved through the configuration window (both answered offscreen by drivers).
if ! printf 'alice-tracker\n' | "$bin/plexorupgrade_run" "$run/sample/Sample.adm" alice admin > "$run/PlexorUpgrade.txt" 2> "$run/messages.txt" ||
   ! printf 'alice-tracker\n' | "$bin/refreshconfig_run" alice admin "$run/refresh.log" "$run/VlReqRefreshConfig.png" 2>> "$run/messages.txt"; then
  cat "$run/messages.txt" >&2
  echo "The sample's integration could not be prepared for the refresh (see $run/PlexorUpgrade.txt)." >&2
  exit 1
fi
log="$run/refresh.log"
if ! "$bin/VlReqRefreshProcessor" SampleSet CQ; then
  echo "The refresh of the tracker database CQ (SampleSet) failed; its log is $log." >&2
  exit 1
fi
echo "The refresh of the tracker database CQ (SampleSet) refreshed the linked requirements of $run/sample/Sample.vls (FEAT1 and FEAT2 keep their defect and take their proxy's key in \"Change-Request Proxy\"; links to defects the tracker does not hold are emptied); its log is $log."
