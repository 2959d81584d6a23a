#!/usr/bin/env bash
# list: the visual modeller with its add-in opens the sample model tied to the sample project, logs on and shows the requirement of the use case "Log on"; vldesktop holds the project
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/steps.sh"
run_need calder vlsample regsvr VlGUIServices
run_at_exit 'steps_close; desktop_end_all "${desktop_pid:-}"'
user=${VL_RUN_USER:-admin}

echo "Sample projects and models:"
run_sample --associated-model
run_register Veltra VlUtilities VlResourceServices VlDataServices VlGeneralServices VlObjectFactory VlCallback \
             VlRequirementGUI VlPackagesGUI VlCalderAddin
"$bin/VlGUIServices" -RegServer
desktop_start "$run/sample/Sample.vls"

# "Log on" as the model file names it.
use_case=$(sed -n 's/.*<element id="\([^"]*\)" metaclass="UseCase" name="Log on".*/\1/p' "$run/sample/Sample.mdl")
if [[ -z "$use_case" ]]; then
  echo "The sample model $run/sample/Sample.mdl has no use case \"Log on\"." >&2
  exit 1
fi

# The user at the modeller's screen: the model opened, the add-in's logon answered as $user (no
# password), "Log on" chosen and its requirement opened (Open Requirement, "OpenReqAttrs"); the
# notices on the way answered and the requirement's name kept for the use case.
requirement_picture="$run/calder-requirement.png"
steps_start calder "$bin/calder" --script
step "open $run/sample/Sample.mdl"
step "form frmLogonProject type txtUserName $user"
step "form frmLogonProject click cmdOK"
step "menu $use_case" > /dev/null
step "form frmResolveName click optReq"
step "form frmResolveName click cmdOk"
step "form frmVozOvaperty shot $requirement_picture"
step "form frmVozOvaperty click cmdCancel"
step "pick OpenReqAttrs"
said=$(step answered)
step "shot $run/calder.png"
steps_end
desktop_end
[[ -n "$said" ]] && echo "The user answered:" && sed 's/^answered /  /' <<< "$said"
if [[ ! -s "$requirement_picture" ]]; then
  echo "calder: the requirement of \"Log on\" was not shown." >&2
  exit 1
fi
desktop_no_session_left
echo "calder showed the requirement of \"Log on\" ($requirement_picture); the modeller's window is $run/calder.png and the desktop's $run/vldesktop.png."
