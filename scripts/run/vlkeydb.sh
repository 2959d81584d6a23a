#!/usr/bin/env bash
# list: makes a key database with two keys, adds a third and lists its labels
# The key database's password comes from VL_KEYDB_PASSWORD (default "sample-keys").
source "$(dirname "$0")/lib.sh" "$@"
run_need vlkeydb
password=${VL_KEYDB_PASSWORD:-sample-keys}
keys="$run/keys.vlkdb"
if ! printf '%s\n' "$password" | "$bin/vlkeydb" create "$keys" projects mail; then
  echo "vlkeydb could not make the key database $keys." >&2
  exit 1
fi
if ! printf '%s\n' "$password" | "$bin/vlkeydb" add "$keys" refresh; then
  echo "vlkeydb could not add a key to $keys." >&2
  exit 1
fi
if ! printf '%s\n' "$password" | "$bin/vlkeydb" labels "$keys" > "$run/labels.txt"; then
  echo "vlkeydb could not read the labels of $keys." >&2
  exit 1
fi
echo "The key database $keys holds the keys $(paste -sd ' ' "$run/labels.txt") (listed in $run/labels.txt)."
