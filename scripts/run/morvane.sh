#!/usr/bin/env bash
# list: the modelling environment with its add-in opens the sample model tied to the sample project, logs on and shows the requirement of the use case "Log on"; vldesktop holds the project
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/steps.sh"
run_need morvane_scripted_environment vlsample regsvr VlGUIServices
run_at_exit 'steps_close; desktop_end_all "${desktop_pid:-}"'
user=${VL_RUN_USER:-admin}

echo "Sample projects and models:"
run_sample --associated-model
run_register Veltra VlUtilities VlResourceServices VlDataServices VlGeneralServices VlObjectFactory VlCallback \
             VlRequirementGUI VlPackagesGUI VlMorvaneConduit VlMorvaneAddin
"$bin/VlGUIServices" -RegServer
desktop_start "$run/sample/Sample.vls"

# The user at the environment's screen: the add-in's logon answered as $user (no password), the
# model opened, "Log on" chosen and its requirement opened (Open Requirement, command 7): the
# sample's use case and its requirement in the use case's document agree, so no notice comes.
requirement_picture="$run/morvane-requirement.png"
steps_start morvane "$bin/morvane_scripted_environment"
step "logon $user"
step "open $run/sample/Sample.mdx"
step "select Log on"
step "form frmVozOvaperty cmdCancel $requirement_picture"
step "command 7"
said=$(step messages)
step "shot $run/morvane.png"
steps_end
desktop_end
[[ -n "$said" ]] && echo "The add-in said:" && sed 's/^message /  /' <<< "$said"
if [[ ! -s "$requirement_picture" ]]; then
  echo "morvane: the requirement of \"Log on\" was not shown." >&2
  exit 1
fi
desktop_no_session_left
echo "morvane showed the requirement of \"Log on\" ($requirement_picture); the environment's window is $run/morvane.png and the desktop's $run/vldesktop.png."
