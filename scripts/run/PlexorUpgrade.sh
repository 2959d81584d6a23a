#!/usr/bin/env bash
# list: upgrades the old-form requirement links of the sample's tracker (old Requirement records of FEAT1, FEAT2) to proxies and stored links
source "$(dirname "$0")/lib.sh" "$@"
run_need PlexorUpgrade plexorupgrade_run
echo "Sample projects:"
run_tracker_sample setup
admin="$run/sample/Sample.adm"
# The logon windows answered offscreen: the tracker's with alice, the repository's with admin.
if ! printf 'alice-tracker\n' | "$bin/plexorupgrade_run" "$admin" alice admin > "$run/PlexorUpgrade.txt" 2> "$run/messages.txt"; then
  cat "$run/PlexorUpgrade.txt" "$run/messages.txt" >&2
  echo "PlexorUpgrade failed on $admin (its report is $run/PlexorUpgrade.txt)." >&2
  exit 1
fi
echo "PlexorUpgrade turned the old links of $admin into the current form; its report is $run/PlexorUpgrade.txt."
