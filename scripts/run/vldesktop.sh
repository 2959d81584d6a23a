#!/usr/bin/env bash
# list: the desktop application opens the sample project and shows it in its window, then ends as a person's quit does
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/desktop.sh"
run_need vlsample
run_at_exit 'desktop_end_all "${desktop_pid:-}"'

echo "Sample projects:"
run_sample
desktop_start "$run/sample/Sample.vls"
desktop_end
desktop_no_session_left
echo "vldesktop opened $run/sample/Sample.vls; its window is $run/vldesktop.png."
