#!/usr/bin/env bash
# list: stores the integration setup tying the sample's features (attribute Defect) to the defects of its tracker database CQ
source "$(dirname "$0")/lib.sh" "$@"
echo "Sample projects:"
# The tracker's super user alice gives her password on standard input; the repository user is admin.
run_tracker_sample setup
echo "PlexorSetup stored the setup of $run/sample/Sample.vls in the tracker database CQ of SampleSet; its report is $run/PlexorSetup.txt."
