#!/usr/bin/env bash
# list: one change-notification run of the sample project: the subscriber's mail arrives in a loopback SMTP sink
source "$(dirname "$0")/lib.sh" "$@"
run_need VlReqEmailProcessor
scripts="$(cd "$(dirname "$0")/.." && pwd)"

# The mail sink: a loopback SMTP server writing each message it takes to $run/smtp/mail.
sink="$run/smtp"
"$scripts/smtp-test-server" start "$sink"
trap '"$scripts/smtp-test-server" stop "$sink" 2> /dev/null; true' EXIT
# The sink's state is removed when it stops: the mail is copied to $run/mail first.
collect_mail() { mkdir -p "$run/mail" && cp -r "$sink/mail/." "$run/mail/" 2> /dev/null || true; }
server="127.0.0.1:$(cat "$sink/port")"

echo "Sample projects:"
run_register Veltra VlUtilities VlResourceServices VlGeneralServices SeftCipherCOM DVSeftMail
run_sample --notification "$server"
project="$run/sample/Sample.vls"

# The repository admits the processor as the trusted caller "Rev Notification" with one key,
# which the processor presents from its caller-key file; both files are owner-only.
key="{$(cat /proc/sys/kernel/random/uuid)}"
callers="$XDG_CONFIG_HOME/Sefton/Veltra/trustedcallers.ini"
callerkey="$XDG_CONFIG_HOME/Sefton/VlReqEmailProcessor/callerkey.ini"
mkdir -p "$(dirname "$callers")" "$(dirname "$callerkey")"
(umask 077
 printf '[Rev Notification]\nKey=%s\nUser=admin\n' "$key" > "$callers"
 printf '[Repository]\nKey=%s\n' "$key" > "$callerkey")

log="$run/sample/notification.log"
if ! "$bin/VlReqEmailProcessor" "$project"; then
  collect_mail
    echo "The notification run of $project failed; its log is $log (else, before the settings were read, $XDG_STATE_HOME/veltra/VlReqEmailProcessor/configuration.log)." >&2
  exit 1
fi
collect_mail
count="$(find "$run/mail" -name '*.eml' | wc -l)"
if [[ "$count" -eq 0 ]]; then
  echo "The notification run of $project sent no mail to the sink ($run/mail)." >&2
  exit 1
fi
echo "The notification run of $project mailed $count message(s) to ann@example.test: they are in $run/mail; the project's run time is in $run/sample/email.xml, its reports go to $log."
