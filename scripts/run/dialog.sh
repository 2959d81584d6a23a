#!/usr/bin/env bash
# list: a dialog of the sample project through the dialog broker (DIALOG=requirement|documents|discussions)
source "$(dirname "$0")/lib.sh" "$@"
dialog=${DIALOG:-requirement}
case "$dialog" in
  requirement | documents | discussions) ;;
  *)
    echo "DIALOG is requirement, documents or discussions, not \"$dialog\"." >&2
    exit 2
    ;;
esac
run_need vlshowdialog VlGUIServices
echo "Sample projects:"
run_sample
run_register Veltra VlUtilities VlResourceServices VlDataServices VlDataConverter VlGeneralGuiServices VlEmailServices \
             VlDocumentGUI VlPackagesGUI VlRequirementGUI VlDiscussionGUI
"$bin/VlGUIServices" -RegServer
if ! "$bin/vlshowdialog" "$run/sample/Sample.vls" --dialog "$dialog" --screenshot "$run/dialog.png"; then
  echo "The $dialog dialog of $run/sample/Sample.vls could not be shown." >&2
  exit 1
fi
if [[ -n "$headless" ]]; then
  echo "The $dialog dialog of $run/sample/Sample.vls is pictured in $run/dialog.png."
else
  echo "The $dialog dialog of $run/sample/Sample.vls was shown."
fi
