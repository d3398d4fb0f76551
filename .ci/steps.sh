# Sourced by .ci/run: each step runs under a time bound and is timed; the table of times is
# printed at the end of the run, whether it passed or not, so the budget is watched.
# step NAME MINUTES COMMAND...       runs COMMAND, killed after MINUTES
# step_if_present FILE NAME MINUTES COMMAND...   the same, only when FILE exists
step_names=()
step_seconds=()
step_results=()
run_started=$(date +%s)

step() {
  local name="$1" minutes="$2"
  shift 2
  echo "=== ${name} (bound ${minutes} min)"
  local start status=0
  start=$(date +%s)
  timeout --kill-after=30 "${minutes}m" "$@" || status=$?
  step_names+=("$name")
  step_seconds+=($(($(date +%s) - start)))
  if [ "$status" -eq 0 ]; then
    step_results+=(ok)
  elif [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    step_results+=("out of time (${minutes} min)")
  else
    step_results+=("failed (exit $status)")
  fi
  [ "$status" -eq 0 ] || exit "$status"
}

step_if_present() {
  local file="$1"
  shift
  if [ -e "$file" ]; then
    step "$@"
  else
    step_names+=("$1") step_seconds+=(0) step_results+=("not here ($file)")
  fi
}

minutes_seconds() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }

print_step_times() {
  echo
  echo "CI step times (min:s)"
  local i
  for i in "${!step_names[@]}"; do
    printf '  %-28s %7s  %s\n' "${step_names[$i]}" "$(minutes_seconds "${step_seconds[$i]}")" \
      "${step_results[$i]}"
  done
  printf '  %-28s %7s\n' "total" "$(minutes_seconds $(($(date +%s) - run_started)))"
}
trap print_step_times EXIT
