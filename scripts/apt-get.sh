# Sourced by scripts/setup and scripts/test-package: apt_get ARGS... runs apt-get (through sudo
# when not root), waiting while another apt-get or dpkg (an upgrade, a second build) holds a
# package lock. DPkg::Lock::Timeout covers dpkg's own lock, not the lists' and the archives',
# so a refusal for a held lock is tried again until the bound (SCRAPDASH_APT_WAIT seconds).
apt_sudo=""
if [ "$(id -u)" -ne 0 ]; then apt_sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

apt_get() {
  local wait="${SCRAPDASH_APT_WAIT:-900}" retry="${SCRAPDASH_APT_RETRY:-5}"
  local err said=0 started=$SECONDS
  err="$(mktemp)"
  until $apt_sudo apt-get -o DPkg::Lock::Timeout="$wait" "$@" 2>"$err"; do
    if ! grep -q "Could not get lock" "$err" || [ $((SECONDS - started)) -ge "$wait" ]; then
      cat "$err" >&2
      rm -f "$err"
      return 1
    fi
    if [ "$said" -eq 0 ]; then
      echo "apt-get: waiting for another package manager to finish ($(grep -m1 'Could not get lock' "$err" | sed 's/^E: //'))"
      said=1
    fi
    sleep "$retry"
  done
  cat "$err" >&2
  rm -f "$err"
}
