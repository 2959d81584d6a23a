#!/usr/bin/env bash
# list: the schedule wizard creates a task for each of the sample's features FEAT1 to FEAT3 in a new schedule of the scheduling tool, linked to the requirements; vldesktop holds the project
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/steps.sh"
run_need msprojectwiz_user vlmsproject vlsample regsvr
run_at_exit 'steps_close; desktop_end_all "${desktop_pid:-}"'
schedule="$run/Sample-schedule.xml"
features=(FEAT1 FEAT2 FEAT3)

echo "Sample projects:"
run_sample
run_register Veltra VlUtilities VlResourceServices SeftCipherCOM VlGeneralServices
"$bin/vlmsproject" -RegServer
desktop_start "$run/sample/Sample.vls"

# The user at the wizard's window (the wizard starts the scheduling tool in its own process):
# the sample project chosen from the catalogue (the desktop's project, taken over), New in the
# tool saved as $schedule, the requirement view of the features, FEAT1 to FEAT3 chosen and
# Finish; then Another Action to the same view, which shows each feature's new task below it.
steps_start VlMSProjectWiz "$bin/msprojectwiz_user"
step "click cmdNav(3)"
step "at 1"
step "choose cmbCatalog Sample Project"
step "tooldialog"                      # the tool's project information: OK
step "tooldialog $schedule"            # its Save As
step "click cmdBrowseOrNew(1)"
step "click cmdNav(3)"
[[ $(step where) == "step 8" ]] && step "click cmdNav(3)"   # the task requirement type, made once
requirement_view() {
  step "at 2"
  step "click optSelAction(2)"
  step "click cmdNav(3)"
  step "at 3"
  step "choose listReqtype FEAT: Feature"
  step "click cmdNav(3)"
  step "at 4"
}
requirement_view
step "rows lTrace ${features[*]/%/:}"
step "click cmdNav(3)"
step "at 6"
step "click cmdNav(3)"                 # Finish
step "at 9"
step "click cmdAnotherAction"
requirement_view
step "rows lTrace FEAT1:"
rows=$(step "list lTrace")
step "shot $run/VlMSProjectWiz.png"
step "toolshot $run/vlmsproject.png"
step "answer yes"
ended=$(step "click cmdNav(4)")        # Cancel, and Yes to ending the wizard
[[ $ended == *ended* ]] || steps_fail "Cancel and Yes did not end the wizard."
steps_wait
desktop_end

echo "The requirements and their tasks:"
for feature in "${features[@]}"; do
  task=$(grep -A1 "^row $feature: " <<< "$rows" | sed -n '2s/^row //p')
  if [[ $task != "Task for $feature" ]]; then
    echo "VlMSProjectWiz: the wizard shows no task below $feature." >&2
    exit 1
  fi
  if ! grep -q "<Name>$feature: " "$schedule" 2> /dev/null; then
    echo "VlMSProjectWiz: the schedule $schedule holds no task for $feature." >&2
    exit 1
  fi
  echo "  $(grep "^row $feature: " <<< "$rows" | sed 's/^row //'): $task"
done
desktop_no_session_left
echo "VlMSProjectWiz created the tasks of FEAT1, FEAT2 and FEAT3 in the new schedule $schedule, linked to their requirements; the wizard's window is $run/VlMSProjectWiz.png, the scheduling tool's $run/vlmsproject.png and the desktop's $run/vldesktop.png."
