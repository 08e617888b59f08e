# Sourced by the scripts that drive a Windows program step by step and act between the steps (the demo, the
# screenshots): the UI driver (tests/driver) runs under Wine as a co-process, reads one step at a time and
# answers each "ok" or "failed". Inside scripts/in-wine.

# ss_driver_start <uidriver.exe> <log> [uidriver options]: starts the driver; all it prints goes to <log>.
ss_driver_start() {
  local driver=$1
  SS_DRIVER_LOG=$2
  shift 2
  : >"$SS_DRIVER_LOG"
  coproc SS_DRIVER { exec "$SS_HERE/scripts/wine-run" "$driver" --stdin "$@" 2>&1; }
  SS_DRIVER_IN=${SS_DRIVER[1]} SS_DRIVER_OUT=${SS_DRIVER[0]} SS_DRIVER_RUNNING=$SS_DRIVER_PID
}

# ss_driver_step <step>: runs one step; 0 when it passed.
ss_driver_step() {
  printf '%s\n' "$1" >&"$SS_DRIVER_IN"
  local line
  while IFS= read -r -t 120 line <&"$SS_DRIVER_OUT"; do
    line=${line%$'\r'}
    echo "$line" >>"$SS_DRIVER_LOG"
    case $line in
      ok) return 0 ;;
      failed) return 1 ;;
    esac
  done
  echo "(no answer from the driver)" >>"$SS_DRIVER_LOG"
  return 1
}

# ss_driver_stop: ends the driver's input and waits for it to end (it kills a program still running).
ss_driver_stop() {
  exec {SS_DRIVER_IN}>&-
  wait "$SS_DRIVER_RUNNING" || true
}
