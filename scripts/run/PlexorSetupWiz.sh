#!/usr/bin/env bash
# list: the setup wizard makes the out-of-box integration setup of the sample project and the sample tracker database CQ
source "$(dirname "$0")/lib.sh" "$@"
run_need PlexorSetupWiz PlexorSetup setupwizard_run vlreg
run_register Veltra VlUtilities VlResourceServices VlDataServices VlGeneralServices Dovrel Kadminserver
echo "Sample projects:"
run_sample --tracker
# The common tools folder: the folder that holds the console setup tool PlexorSetup.
"$bin/vlreg" set HKLM 'Software\Sefton Software\Common' SDLCCommonDir "$bin"
picture="$run/PlexorSetupWiz.png"
results="$run/results.txt"
setups="$run/setups.txt"
# The tracker's super user alice logs on with the sample's password; the repository user is admin.
if ! printf '%s\n' alice-tracker |
     "$bin/setupwizard_run" "$run/sample/Sample.adm" alice admin "$picture" "$results" > "$setups" 2> "$run/messages.txt"; then
  cat "$run/messages.txt" >&2
  echo "The setup wizard could not make the out-of-box setup of $run/sample/Sample.adm; the window's picture is $picture." >&2
  exit 1
fi
echo "The out-of-box setup of $run/sample/Sample.vls and the tracker database CQ is stored: the stored setups are in $setups, the console tool's log in $results, the window's picture is $picture."
