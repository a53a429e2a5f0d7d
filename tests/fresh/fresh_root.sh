#!/usr/bin/env bash
# Brand-new Debian machines for the tests that do what a newcomer does: each a root made afresh
# from a bare Debian (mmdebstrap, variant apt, with git and sudo and nothing else), used by a
# user with sudo who is not root, and removed. Every command in a root runs in a mount and
# process namespace of its own, so its mounts and processes end with it however it ends, and
# the machine never sees them.
#
# Usage, as root:
#   fresh_root.sh make ROOT RELEASE [PATH...]
#       a brand-new Debian RELEASE (bookworm, trixie) in ROOT, which must not exist, with each
#       PATH (a folder or a file) copied into the user's home and given to the user
#   fresh_root.sh run ROOT [--env NAME=VALUE]... -- COMMAND
#       runs the shell command COMMAND as the user in its home, the host's X sockets shared in
#   fresh_root.sh remove ROOT
#       keeps the .deb files that the root downloaded, then removes it
#
# The cache, outside any clone, holds the bare roots (one tarball a release, made again once a
# week) and every .deb that any root downloaded, which the next roots start with: a package is
# downloaded once a machine. It is QUARNIX_FRESH_CACHE, or ~/.cache/quarnix/fresh.
set -Eeuo pipefail

user=newcomer
cache=${QUARNIX_FRESH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quarnix/fresh}
usage="usage: fresh_root.sh make ROOT RELEASE [PATH...] | run ROOT [--env NAME=VALUE]... -- COMMAND | remove ROOT"

fail() {
  echo "fresh root: $*" >&2
  exit 1
}

# The lines of a sources.list for RELEASE from the archives this machine's apt uses: its Debian
# archive, and its updates and security archives where it has them.
sources_for() {
  local release=$1 host uri suite component main="" updates="" security=""
  host=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ -n "$host" ] || fail "cannot tell this machine's Debian release from /etc/os-release"
  while read -r uri suite component; do
    [ "$component" = main ] || continue
    case $suite in
    "$host") main=${main:-$uri} ;;
    "$host-updates") updates=${updates:-$uri} ;;
    "$host-security" | "$host/updates") security=${security:-$uri} ;;
    esac
  done < <(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
    'Identifier: Packages' 2>/dev/null | sort -u)
  [ -n "$main" ] || fail "this machine's apt sources name no Debian archive for $host main; the roots are made from it"
  echo "deb ${main%/} $release main"
  [ -z "$updates" ] || echo "deb ${updates%/} $release-updates main"
  [ -z "$security" ] || echo "deb ${security%/} $release-security main"
}

# The cached bare root of RELEASE, made when it is missing or a week old.
bare_root() {
  local release=$1 sources key tarball
  sources=$(sources_for "$release")
  key=$(sha256sum <<<"$sources" | cut -c1-12)
  tarball=$cache/$release-$key.tar
  mkdir -p "$cache"
  exec 9>"$cache/$release.lock"
  flock 9
  if [ -z "$(find "$tarball" -mtime -7 2>/dev/null)" ]; then
    local lines=()
    mapfile -t lines <<<"$sources"
    if ! mmdebstrap --quiet --variant=apt --include=git,sudo --format=tar "$release" \
      "$tarball.new" "${lines[@]}" >"$cache/$release.log" 2>&1; then
      rm -f "$tarball.new"
      fail "mmdebstrap could not make a bare $release root from $(head -1 <<<"$sources"); its log is $cache/$release.log"
    fi
    mv -f "$tarball.new" "$tarball"
    find "$cache" -maxdepth 1 -name "$release-*.tar" ! -name "${tarball##*/}" -delete
  fi
  exec 9>&-
  echo "$tarball"
}

make_root() {
  local root=$1 release=$2 tarball
  shift 2
  [ ! -e "$root" ] || fail "$root exists already; a root is made in a folder of its own"
  command -v mmdebstrap >/dev/null || fail "mmdebstrap is missing; install the Debian package mmdebstrap (./test installs it)"
  tarball=$(bare_root "$release")
  mkdir -p "$root"
  tar -C "$root" -xf "$tarball"
  # What a machine's installer leaves: its name (the root runs under this machine's, which sudo
  # looks up), its resolver, and a user who may use sudo.
  local name
  name=$(uname -n)
  echo "$name" >"$root/etc/hostname"
  printf '127.0.0.1\tlocalhost\n127.0.1.1\t%s\n::1\tlocalhost ip6-localhost\n' "$name" \
    >"$root/etc/hosts"
  cp -L /etc/resolv.conf "$root/etc/resolv.conf"
  # This machine's useradd (./test installs passwd), working on the root's files: Debian 13's
  # bare root has none.
  useradd --root "$root" --create-home --user-group --shell /bin/bash --groups sudo "$user"
  echo "$user ALL=(ALL:ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$user"
  chmod 0440 "$root/etc/sudoers.d/$user"
  # The packages any earlier root downloaded, as hard links where the file system allows.
  local archives=$root/var/cache/apt/archives
  if [ -d "$cache/debs" ]; then
    find "$cache/debs" -maxdepth 1 -name '*.deb' -exec cp -l -t "$archives" {} + 2>/dev/null ||
      find "$cache/debs" -maxdepth 1 -name '*.deb' -exec cp -t "$archives" {} +
  fi
  local path
  for path in "$@"; do
    cp -a "$path" "$root/home/$user/"
    chroot "$root" chown -R "$user:$user" "/home/$user/${path##*/}"
  done
}

run_in_root() {
  local root=$1 envs=()
  shift
  [ -d "$root/home/$user" ] || fail "$root is not a root made by fresh_root.sh make"
  while [ $# -gt 0 ]; do
    case $1 in
    --env)
      envs+=("$2")
      shift 2
      ;;
    --)
      shift
      break
      ;;
    *) fail "$usage" ;;
    esac
  done
  [ $# -eq 1 ] || fail "$usage"
  # The namespace's mounts are private, so that none reaches the machine. Where / is no mount
  # point (these tests run inside a root of their own), unshare cannot make it private; there
  # every mount must be private already, as in the namespace of an outer run, and stays so.
  local propagation=private
  if ! mountpoint -q /; then
    if grep -q ' shared:' /proc/self/mountinfo; then
      fail "/ is no mount point here and some mounts are shared, so the root's mounts could reach the machine; run the tests outside a chroot, or in one whose mounts are private"
    fi
    propagation=unchanged
  fi
  # unshare's child is killed when unshare ends, and every process in the namespace with it;
  # unshare itself ignores SIGTERM, so this script ends it for good on any signal.
  # Its processes yield to the rest of a test run that shares the machine with them.
  nice -n 10 unshare --mount --pid --fork --kill-child --propagation "$propagation" -- bash -Eeuo pipefail -c '
    root=$1 user=$2 command=$3
    shift 3
    mount --rbind /dev "$root/dev"
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    if [ -d /tmp/.X11-unix ]; then
      mkdir -p "$root/tmp/.X11-unix"
      mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
    fi
    envs=("$@")
    # The environment of a login on a brand-new machine or in a container, LANG not set: the
    # commands must work in the POSIX locale too.
    exec chroot "$root" /usr/sbin/runuser -u "$user" -- /usr/bin/env -i \
      HOME="/home/$user" USER="$user" LOGNAME="$user" SHELL=/bin/bash \
      PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games "${envs[@]}" \
      /bin/bash -c "cd && $command"
  ' fresh-root "$root" "$user" "$1" "${envs[@]}" &
  local namespace=$!
  trap 'kill -KILL "$namespace" 2>/dev/null' EXIT HUP INT TERM
  local status=0
  wait "$namespace" || status=$?
  trap - EXIT
  return "$status"
}

remove_root() {
  local root=$1
  [ -d "$root" ] || return 0
  # Nothing is mounted in a root outside its commands' namespaces; should anything be (a
  # namespace still alive), the root stays rather than lose what is mounted there.
  if findmnt --list --noheadings --output TARGET | grep -q "^$(realpath "$root")/"; then
    fail "something is mounted inside $root; it is left as it is"
  fi
  mkdir -p "$cache/debs"
  find "$root/var/cache/apt/archives" -maxdepth 1 -name '*.deb' -newer "$root/etc/hostname" \
    -exec cp -n -l -t "$cache/debs" {} + 2>/dev/null ||
    find "$root/var/cache/apt/archives" -maxdepth 1 -name '*.deb' -newer "$root/etc/hostname" \
      -exec cp -n -t "$cache/debs" {} +
  rm -rf --one-file-system "$root"
}

[ "$(id -u)" -eq 0 ] || fail "making a root needs root (or sudo)"
# Nothing that the caller left open goes into a root (an X connection, a test's files), and the
# tools below find the low descriptors free: mmdebstrap hands apt a number that dash must read
# as one digit.
for fd in /proc/$$/fd/*; do
  fd=${fd##*/}
  if [ "$fd" -gt 2 ] && [ "$fd" -lt 255 ]; then
    eval "exec $fd>&-"
  fi
done
case ${1:-} in
make)
  [ $# -ge 3 ] || fail "$usage"
  shift
  make_root "$@"
  ;;
run)
  [ $# -ge 2 ] || fail "$usage"
  shift
  run_in_root "$@"
  ;;
remove)
  [ $# -eq 2 ] || fail "$usage"
  remove_root "$2"
  ;;
*) fail "$usage" ;;
esac
