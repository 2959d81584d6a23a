#!/usr/bin/env bash
# list: the name conversion wizard gives the sample's features the names held in their "Defect" attribute
source "$(dirname "$0")/lib.sh" "$@"
# The attribute whose values become the names: ATTRIBUTE=Owner shows a name clash instead.
attribute="${ATTRIBUTE:-Defect}"
run_need VlReqNameConvWiz reqnameconv_run
echo "Sample projects:"
run_sample
run_register Veltra VlUtilities VlResourceServices VlDataServices VlGeneralServices
picture="$run/VlReqNameConvWiz.png"
names="$run/names.txt"
if ! "$bin/reqnameconv_run" "$run/sample/Sample.vls" "$attribute" "$picture" 2> "$run/messages.txt"; then
  cat "$run/messages.txt" >&2
  echo "The name conversion of $run/sample/Sample.vls from \"$attribute\" failed; the window's picture is $picture." >&2
  exit 1
fi
sqlite3 -separator ' ' "$run/sample/Sample.vldb" \
  "SELECT REQUIREMENTPREFIX, REQUIREMENTNAME FROM VLREQUIREMENTS WHERE REQUIREMENTPREFIX LIKE 'FEAT%' ORDER BY ID" > "$names"
echo "The features of $run/sample/Sample.vls are named from \"$attribute\": the names are in $names, the window's picture is $picture."
