#!/usr/bin/env bash
# list: stores the integration setup tying the sample's features (attribute Defect) to the defects of its tracker database CQ
source "$(dirname "$0")/lib.sh" "$@"
run_need PlexorSetup
echo "Sample projects:"
run_register Veltra VlUtilities VlResourceServices VlGeneralServices SeftCipherCOM Dovrel Kadminserver PlexorLinkStorage
run_sample --tracker
project="$run/sample/Sample.vls"
results="$run/results.txt"
# The tracker's super user alice, her password on standard input; the repository user admin.
create=(-c alice CQ Defect Requirements_List Defects_List KAProject Modify "Link requirements" dvi.hlp 10
        "Sample Project" "$project" FEAT Defect 20 SampleSet "" admin)
if ! printf 'alice-tracker\n' | "$bin/PlexorSetup" "${create[@]}" > "$run/PlexorSetup.txt"; then
  cat "$run/PlexorSetup.txt" >&2
  echo "PlexorSetup could not store the setup of $project (its report is $run/PlexorSetup.txt)." >&2
  exit 1
fi
echo "PlexorSetup stored the setup of $project in the tracker database CQ of SampleSet; its report is $run/PlexorSetup.txt."
