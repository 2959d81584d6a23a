#!/usr/bin/env bash
# list: metrics: a two-column report composed in the window on the desktop's sample project, saved, then run in batch mode into a workbook
source "$(dirname "$0")/lib.sh" "$@"
run_need VlMetricsGUI vldesktop vlmetrics_driver
echo "Sample projects:"
run_sample
run_register Veltra VlUtilities VlResourceServices VlQueryEngine Excel
"$bin/vldesktop" -RegServer

report="$run/Sample report.vlm"
workbook="$run/Sample report.xlsx"
picture="$run/VlMetricsGUI.png"

# The desktop on the sample project, as the window's start needs; ended by its pid below.
"$bin/vldesktop" "$run/sample/Sample.vls" > "$run/vldesktop.log" 2>&1 &
desktop=$!
run_at_exit 'kill "$desktop" 2> /dev/null || true; wait "$desktop" 2> /dev/null || true'

# The window: the report composed, saved with Save As and run (its workbook goes to the cache).
if ! "$bin/vlmetrics_driver" "$report" "$picture" | sed 's/^/  /'; then
  echo "The metrics window did not make and save its report (see above)." >&2
  exit 1
fi
[[ -f "$report" ]] || { echo "The metrics window saved no report $report." >&2; exit 1; }

# The batch mode on the saved report: the workbook into the run folder.
if ! "$bin/VlMetricsGUI" "$report" "user:=admin" "save:=$workbook"; then
  echo "VlMetricsGUI's batch run on $report failed (see above)." >&2
  exit 1
fi
[[ -f "$workbook" ]] || { echo "VlMetricsGUI's batch run wrote no workbook $workbook." >&2; exit 1; }
echo "VlMetricsGUI made the report $report, the workbook $workbook and the picture $picture."
