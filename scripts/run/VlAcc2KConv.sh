#!/usr/bin/env bash
# list: converts the desktop database of the sample's Access-kind project (Access/Access.vls) with the converter
source "$(dirname "$0")/lib.sh" "$@"
run_need vlreg VlAcc2KConv MSACCESS.EXE

echo "Sample projects:"
run_sample --access-project
project="$run/sample/Access/Access.vls"

# Where the converter and the product's workgroup file are installed.
"$bin/vlreg" set HKLM 'SOFTWARE\Microsoft\Office\9.0\Access\InstallRoot' Path "$bin/"
"$bin/vlreg" set HKLM 'SOFTWARE\Sefton Software\Veltra\4.0' InstallDirectory "$run/sample/Access/install"
# The workgroup account: the sample's password, in the user's owner-only settings file.
settings="$XDG_CONFIG_HOME/Sefton/Veltra/workgroup.ini"
mkdir -p "$(dirname "$settings")"
(umask 077 && printf '[Workgroup]\nUser=veltra admin\nPassword=sample workgroup\n' > "$settings")

if ! "$bin/VlAcc2KConv" "$project" 2> "$run/VlAcc2KConv.log"; then
  cat "$run/VlAcc2KConv.log" >&2
  echo "VlAcc2KConv failed on $project (its messages are in $run/VlAcc2KConv.log)." >&2
  exit 1
fi
echo "VlAcc2KConv converted $run/sample/Access/Access.mdb (the original kept as Access.tac beside it)."
