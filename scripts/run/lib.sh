# Sourced by each scripts/run/<program>.sh: `source "$(dirname "$0")/lib.sh" "$@"`.
# Arguments of every run script: <build folder> <run folder (fresh and empty)>.
# Sets build, bin, lib and run (absolute), gives the run a registry and XDG folders of its own
# inside the run folder (also the machine-wide settings folder VL_SETTINGS_DIR), and selects Qt's
# offscreen platform when there is no display.
set -euo pipefail
build="$(cd "${1:?build folder}" && pwd)"
mkdir -p "${2:?run folder}"
run="$(cd "$2" && pwd)"
bin="$build/bin"
lib="$build/lib"
export VL_REGISTRY_DIR="$run/registry"
export XDG_CONFIG_HOME="$run/config" XDG_CACHE_HOME="$run/cache" XDG_STATE_HOME="$run/state" \
       XDG_DATA_HOME="$run/data"
mkdir -p "$VL_REGISTRY_DIR" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$XDG_DATA_HOME"
# The machine-wide settings folder of the notification and refresh tools.
export VL_SETTINGS_DIR="$run/settings"
mkdir -p "$VL_SETTINGS_DIR"
# What the run does at its end, however it ends: run_at_exit <command> adds one, to run before
# those added earlier.
run_exit_commands=()
run_at_exit() { run_exit_commands=("$1" "${run_exit_commands[@]}"); }
run_exit() {
  local command
  for command in "${run_exit_commands[@]}"; do
    eval "$command" || true
  done
}
trap run_exit EXIT
# The runtime folder (local servers' sockets, which Qt also wants only its user to enter) has a
# short path of its own: a socket's path is limited in length, a run folder is not.
XDG_RUNTIME_DIR="$(mktemp -d "${TMPDIR:-/tmp}/vlrun-XXXXXX")"
export XDG_RUNTIME_DIR
run_at_exit 'rm -rf "$XDG_RUNTIME_DIR"'
headless=
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  export QT_QPA_PLATFORM=offscreen
  headless=1
fi

# run_need <program>...: each is built, or the run stops naming it.
run_need() {
  local program
  for program in "$@"; do
    if [[ ! -x "$bin/$program" ]]; then
      echo "$program is not built yet: run make build first." >&2
      exit 1
    fi
  done
}

# run_sample [vlsample switches]: a fresh sample in $run/sample.
run_sample() {
  run_need vlsample
  "$bin/vlsample" "$run/sample" --replace "$@" | sed 's/^/  /'
}

# run_register <component>...: registers component libraries of build/lib in the run's registry.
run_register() {
  local component
  run_need regsvr
  for component in "$@"; do
    "$bin/regsvr" "$lib/$component.so" > /dev/null
  done
}

# run_mail_sink: a loopback SMTP server for the run ($mail_server is its host:port). Each message
# it takes is in $run/mail when the run ends, however it ends.
run_mail_sink() {
  run_mail_state="$run/smtp"
  "$(dirname "${BASH_SOURCE[0]}")/../smtp-test-server" start "$run_mail_state"
  run_at_exit run_mail_sink_stop
  mail_server="127.0.0.1:$(cat "$run_mail_state/port")"
}
run_mail_sink_stop() {
  mkdir -p "$run/mail"
  cp -r "$run_mail_state/mail/." "$run/mail/" 2> /dev/null || true
  "$(dirname "${BASH_SOURCE[0]}")/../smtp-test-server" stop "$run_mail_state" 2> /dev/null || true
}

# run_trust_notification: the repository admits the notification processor as the trusted
# caller "Rev Notification" (user admin) with a new key, which the processor presents from its
# caller-key file; both files owner-only in the run's configuration folder.
run_trust_notification() {
  local key callers callerkey
  key="{$(cat /proc/sys/kernel/random/uuid)}"
  callers="$XDG_CONFIG_HOME/Sefton/Veltra/trustedcallers.ini"
  callerkey="$XDG_CONFIG_HOME/Sefton/VlReqEmailProcessor/callerkey.ini"
  mkdir -p "$(dirname "$callers")" "$(dirname "$callerkey")"
  (umask 077
   printf '[Rev Notification]\nKey=%s\nUser=admin\n' "$key" > "$callers"
   printf '[Repository]\nKey=%s\n' "$key" > "$callerkey")
}

# run_tracker_sample [setup]: registers the repository and tracker components, makes a fresh
# sample with its change-request side (vlsample --tracker: the tracker database CQ of SampleSet,
# super user alice, Sample.adm); with "setup" also stores, with PlexorSetup, the setup that ties
# the features' attribute "Defect" to the defects (its report in $run/PlexorSetup.txt).
run_tracker_sample() {
  run_register Veltra VlUtilities VlResourceServices VlGeneralServices SeftCipherCOM Dovrel Kadminserver \
    PlexorLinkStorage PlexorIntegration HeskExtension VlRequirementGUI
  run_sample --tracker
  [[ "${1:-}" == setup ]] || return 0
  run_need PlexorSetup
  if ! printf 'alice-tracker\n' | "$bin/PlexorSetup" -c alice CQ Defect Requirements_List Defects_List KAProject Modify \
      "Associate Defects" dvi.hlp 10 "Sample Project" "$run/sample/Sample.vls" FEAT Defect 20 SampleSet "" admin \
      > "$run/PlexorSetup.txt"; then
    cat "$run/PlexorSetup.txt" >&2
    echo "PlexorSetup could not store the setup of $run/sample/Sample.vls (its report is $run/PlexorSetup.txt)." >&2
    exit 1
  fi
}

# run_keys: this installation's keys in the run's configuration folder, as vlkeydb makes them:
# the key texts in the secured service's settings file (owner-only) and a key database of a
# password of the run's own, which the settings file names.
run_keys() {
  run_need vlkeydb
  local folder="$XDG_CONFIG_HOME/Sefton/Veltra" password
  password="run-$(cat /proc/sys/kernel/random/uuid)"
  mkdir -p "$folder"
  (umask 077
   "$bin/vlkeydb" keytexts "$folder/restricted.ini" > /dev/null
   printf '%s\n' "$password" | "$bin/vlkeydb" create "$folder/keys.vlkdb" --iterations 2000 VeltraKey > /dev/null
   printf '[Key Database]\nFileName=%s\nPassword=%s\nLabel=VeltraKey\n' "$folder/keys.vlkdb" "$password" \
     >> "$folder/restricted.ini")
}
