#!/usr/bin/env bash
# list: moves the fresh sample project into a new SQLite database through the data transport wizard
source "$(dirname "$0")/lib.sh" "$@"
run_need VlDataTransportWiz vl_datatransport_run
echo "Sample projects:"
run_sample
run_register Veltra VlQueryEngine
# The key conversion log of the move goes beside its other output.
export VL_DATATRANSPORT_LOG_DIR="$run"
moved="$run/moved"
mkdir -p "$moved"
if ! "$bin/vl_datatransport_run" "$run/sample/Sample.vls" "$moved/Sample.vldb" --picture "$run/VlDataTransportWiz.png" \
     > "$run/VlDataTransportWiz.log"; then
  sed 's/^/  /' "$run/VlDataTransportWiz.log"
  echo "The data transport did not move $run/sample/Sample.vls (see above)." >&2
  exit 1
fi
sed 's/^/  /' "$run/VlDataTransportWiz.log"
echo "Moved $run/sample/Sample.vls into $moved/Sample.vldb; the window's picture is $run/VlDataTransportWiz.png," \
     "the report $run/VlDataTransportWiz.log."
