#!/usr/bin/env bash
# list: the encryption window sets the sample project's encryption method (METHOD=AES-128, or Veltra for the older one)
source "$(dirname "$0")/lib.sh" "$@"
method="${METHOD:-AES-128}"
run_need VlProjectEncryption projectencryption_run
echo "Sample projects:"
run_sample
run_register Veltra VlUtilities VlResourceServices VlGeneralServices SeftCipherCOM
project="$run/sample/Sample.vls"
picture="$run/VlProjectEncryption.png"
# The sample's administrator admin has no password: an empty line.
if ! echo | "$bin/projectencryption_run" "$project" admin "$method" "$picture" 2> "$run/messages.txt"; then
  cat "$run/messages.txt" >&2
  echo "Setting the encryption method of $project to $method failed; the window's picture is $picture." >&2
  exit 1
fi
# The project's flags: 16 is the AES-128 method.
flags="$(sqlite3 "$run/sample/Sample.vldb" "SELECT FLAGS FROM VLPROJECTS")"
echo "flags=$flags" > "$run/project-flags.txt"
echo "The encryption method of $project is $method (project flags $flags in $run/project-flags.txt); the window's picture is $picture."
