#!/usr/bin/env bash
# list: the notification configuration window adds the sample project, saves its mail settings and starts the scheduler, which mails the subscriber
source "$(dirname "$0")/lib.sh" "$@"
run_need VlReqEmailConfig VlReqEmailProcessor emailconfig_run
run_mail_sink
echo "Sample projects:"
run_register Veltra VlUtilities VlResourceServices VlGeneralServices SeftCipherCOM DVSeftMail
run_sample --notification "$mail_server"
run_trust_notification
# The scheduler's polling interval is projects.xml's own setting, in seconds (15 minutes when
# missing): the list starts empty, polled every second.
cat > "$VL_SETTINGS_DIR/projects.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<VeltraChangeNotificationConfig ID="com.kordan.sefton.veltra.changenotification.Config" Version="1.0"><Projects/><Polling interval="1"/></VeltraChangeNotificationConfig>
XML
project="$run/sample/Sample.vls"
picture="$run/VlReqEmailConfig.png"
if ! "$bin/emailconfig_run" "$project" "$mail_server" notify@example.test "$picture" 2> "$run/messages.txt"; then
  cat "$run/messages.txt" >&2
  echo "The notification configuration of $project failed; the window's picture is $picture, the scheduler's log $XDG_STATE_HOME/veltra/VlReqEmailConfig/configuration.log." >&2
  exit 1
fi
cp "$VL_SETTINGS_DIR/projects.xml" "$run/sample/email.xml" "$run/" 2> /dev/null || true
echo "The notification configuration lists $project in $VL_SETTINGS_DIR/projects.xml, its settings are in $run/sample/email.xml; the scheduler's run mailed $(ls "$run/smtp/mail" | wc -l) message(s), kept in $run/mail; the window's picture is $picture."
