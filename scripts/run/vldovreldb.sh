#!/usr/bin/env bash
# list: writes a change-request tracker database "CQ" with a super user and registers it in the database set "Sample"
# The tracker user's password comes from VL_TRACKER_PASSWORD (default "tracker").
source "$(dirname "$0")/lib.sh" "$@"
run_need vldovreldb
password=${VL_TRACKER_PASSWORD:-tracker}
database="$run/CQ.db"
if ! printf '%s\n' "$password" | "$bin/vldovreldb" Sample CQ --sqlite "$database" --user admin:super; then
  echo "vldovreldb could not write the tracker database $database." >&2
  exit 1
fi
set_file="$XDG_DATA_HOME/dovrel/sets/Sample.dvset"
if [[ ! -f "$set_file" ]] || ! grep -q '^CQ=' "$set_file"; then
  echo "vldovreldb did not register CQ in the database set $set_file." >&2
  exit 1
fi
cp "$set_file" "$run/Sample.dvset"
echo "The tracker database CQ is $database (user admin); the database set Sample ($set_file, copied to $run/Sample.dvset) names it."
