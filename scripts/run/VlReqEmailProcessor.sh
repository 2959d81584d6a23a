#!/usr/bin/env bash
# list: one change-notification run of the sample project: the subscriber's mail arrives in a loopback SMTP sink
source "$(dirname "$0")/lib.sh" "$@"
run_need VlReqEmailProcessor
run_mail_sink
echo "Sample projects:"
run_register Veltra VlUtilities VlResourceServices VlGeneralServices SeftCipherCOM DVSeftMail
run_sample --notification "$mail_server"
run_trust_notification
project="$run/sample/Sample.vls"
log="$run/sample/notification.log"
if ! "$bin/VlReqEmailProcessor" "$project"; then
  echo "The notification run of $project failed; its log is $log (else, before the settings were read, $XDG_STATE_HOME/veltra/VlReqEmailProcessor/configuration.log)." >&2
  exit 1
fi
if [[ -z "$(ls "$run/smtp/mail" 2> /dev/null)" ]]; then
  echo "The notification run of $project sent no mail to the sink." >&2
  exit 1
fi
echo "The notification run of $project mailed $(ls "$run/smtp/mail" | wc -l) message(s) to ann@example.test: they are in $run/mail; the project's run time is in $run/sample/email.xml, its reports go to $log."
