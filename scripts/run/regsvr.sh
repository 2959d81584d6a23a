#!/usr/bin/env bash
# list: registers the object model's component libraries in a registry of the run's own and lists the registered classes
source "$(dirname "$0")/lib.sh" "$@"
run_need regsvr
for component in Veltra VlUtilities VlResourceServices VlDataServices VlGeneralServices; do
  if ! "$bin/regsvr" "$lib/$component.so"; then
    echo "regsvr could not register $lib/$component.so." >&2
    exit 1
  fi
done
"$bin/regsvr" -l > "$run/classes.txt"
echo "$(wc -l < "$run/classes.txt") classes are registered in $VL_REGISTRY_DIR; their list is $run/classes.txt."
