#!/usr/bin/env bash
# scripts/apt-get.sh against a stand-in apt-get on PATH (nothing is installed): a held lock is
# waited for with one message, any other failure fails at once.
#   apt_waits_for_lock.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
fail() { echo "FAILED: $*"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# Refuses for a held lock as many times as the file "locked" says, then does what "then" says.
cat >"$work/bin/apt-get" <<'FAKE'
#!/usr/bin/env bash
dir="$(dirname "$0")/.."
echo "$*" >>"$dir/calls"
left="$(cat "$dir/locked")"
if [ "$left" -gt 0 ]; then
  echo $((left - 1)) >"$dir/locked"
  echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
[ "$(cat "$dir/then")" = ok ] && exit 0
echo "E: Unable to locate package no-such-package" >&2
exit 100
FAKE
printf '#!/usr/bin/env bash\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/apt-get" "$work/bin/sudo"
export PATH="$work/bin:$PATH" SCRAPDASH_APT_RETRY=0 SCRAPDASH_APT_WAIT=60
source "$source_dir/scripts/apt-get.sh"

# locked-times then expected-status expected-calls
while read -r locked then want calls; do
  echo "$locked" >"$work/locked"
  echo "$then" >"$work/then"
  rm -f "$work/calls"
  status=0
  apt_get update -q >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq "$want" ] || fail "locked $locked, then $then: exit $status, not $want"
  [ "$(wc -l <"$work/calls")" -eq "$calls" ] || fail "locked $locked, then $then: $(wc -l <"$work/calls") calls"
  grep -q -- "-o DPkg::Lock::Timeout=60 update -q" "$work/calls" || fail "no lock timeout given"
  said="$(grep -c "waiting for another package manager" "$work/out" || true)"
  [ "$said" -eq $((locked > 0 ? 1 : 0)) ] || fail "locked $locked: said it waits $said times"
  if [ "$then" = fail ]; then grep -q "Unable to locate package" "$work/err" || fail "the error was lost"; fi
done <<'CASES'
0 ok 0 1
3 ok 0 4
2 fail 1 3
0 fail 1 1
CASES
echo "a held lock is waited for; other failures fail at once"
