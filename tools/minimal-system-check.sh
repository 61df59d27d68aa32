#!/usr/bin/env bash
# Repeats the README's set-up on a minimal Debian system: builds one with
# debootstrap (variant minbase, the suite this machine runs), clones the
# project into it and runs, as its root, the README's two commands: `make play`
# on a virtual display until the game shows a frame (then Escape must end it),
# and `make test` to the end. Times each step. Needs root; CI does not run it.
# The system comes from the Debian archive that this machine's apt uses, and
# gets the same sources (the entries of /etc/apt/sources.list and
# /etc/apt/sources.list.d whose Release file, as apt fetched it, says Origin:
# Debian, read by tools/apt_sources.py): a machine behind a local mirror or a
# caching proxy builds it from there. Vendors' repositories are left out, and
# named.
#
#   tools/minimal-system-check.sh [folder] [git revision]
#
# folder (default /tmp/pollenwing-minimal) is emptied first; the system lands
# in folder/root, the logs in folder/*.log. The revision (default HEAD) is the
# one of this clone that is tested. Before the README's commands only make is
# installed, which they cannot install themselves, and the virtual display,
# xdotool and ImageMagick that watch make play.
set -euo pipefail

work=$(realpath -m "${1:-/tmp/pollenwing-minimal}")
revision=${2:-HEAD}
source_repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
commit=$(git -C "$source_repo" rev-parse --verify "$revision^{commit}")
root=$work/root
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")

if [ "$(id -u)" -ne 0 ]; then
  echo "Run as root: debootstrap and chroot need it." >&2
  exit 1
fi

command -v python3 > /dev/null || { apt-get update -q && apt-get install -y -q python3; }
# Where apt reads its sources, and where it keeps the Release files it fetched
# of them, which say whose archive each source is.
eval "$(apt-config shell apt_etc Dir::Etc/d lists Dir::State::lists/d)"
apt_sources() { python3 "$(dirname "$0")/apt_sources.py" "$1" "${apt_etc%/}" "${lists%/}" "$suite"; }
# Both stop the script here, saying what they looked for, where the machine
# names no Debian archive for its suite, or asking for apt-get update where apt
# has not fetched a source yet.
mirror=$(apt_sources archive)
sources=$(apt_sources sources)

mounted() { grep -q " $root" /proc/mounts; }

if mounted; then
  echo "Something is still mounted below $root; not touching it." >&2
  exit 1
fi
rm -rf "$work"
mkdir -p "$work"

times=()
# step <name> <log> <command...>: runs and times one step; its output goes to the log.
step() {
  local name=$1 log=$work/$2
  shift 2
  echo "== $name (log: $log)"
  local start=$SECONDS status=0
  "$@" > "$log" 2>&1 || status=$?
  local took=$((SECONDS - start))
  times+=("$(printf '%-32s %4d s  %s' "$name" "$took" "$([ $status -eq 0 ] && echo passed || echo "FAILED ($status)")")")
  if [ $status -ne 0 ]; then
    tail -n 40 "$log"
    return $status
  fi
}

report() {
  echo
  echo "Revision $commit on a minimal $suite system:"
  printf '  %s\n' "${times[@]}"
}

# Ends what still runs inside the system (each process by its id), then
# unmounts what this script mounted, innermost first.
cleanup() {
  for process in /proc/[0-9]*; do
    if [ "$(readlink "$process/root" 2>/dev/null)" = "$root" ]; then
      kill -KILL "${process#/proc/}" 2>/dev/null || true
    fi
  done
  for target in dev/shm dev/pts dev sys proc; do
    if mountpoint -q "$root/$target"; then
      umount "$root/$target" || umount -l "$root/$target"
    fi
  done
}
trap 'report; cleanup' EXIT

in_system() {
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM=dumb "$@"
}

prepare_system() {
  command -v debootstrap > /dev/null || { apt-get update -q && apt-get install -y -q debootstrap; }
  debootstrap --variant=minbase "$suite" "$root" "$mirror"
  echo "$sources" > "$root/etc/apt/sources.list"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
}

mount_system() {
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount --bind /dev "$root/dev"
  mount --bind /dev/pts "$root/dev/pts"
  mount -t tmpfs tmpfs "$root/dev/shm"
}

clone_project() {
  git clone --quiet --no-checkout "$source_repo" "$root/pollenwing"
  git -C "$root/pollenwing" checkout --quiet "$commit"
}

install_tools() {
  in_system apt-get update -q
  in_system env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    make xvfb xdotool imagemagick
}

# make play on a display of its own: done once the window shows a frame
# (anything but the black of a window nothing was swapped into); then Escape
# must end the game, and make with it, with status 0.
make_play() {
  in_system sh -c '
    cd /pollenwing
    Xvfb -displayfd 3 -screen 0 1024x1024x24 -nolisten tcp 3> /tmp/display 2> /tmp/xvfb.log &
    xvfb=$!
    while [ ! -s /tmp/display ]; do sleep 0.1; done
    export DISPLAY=:$(cat /tmp/display)
    make play < /dev/null &
    play=$!
    deadline=$(($(date +%s) + 1800))
    shown=0
    while [ "$(date +%s)" -lt $deadline ] && kill -0 $play 2> /dev/null; do
      window=$(xdotool search --onlyvisible --name "^Pollenwing\$" 2> /dev/null | head -n 1)
      if [ -n "$window" ] && import -window "$window" /tmp/play.png 2> /dev/null &&
         [ "$(convert /tmp/play.png -format "%[fx:mean > 0.02]" info:)" = 1 ]; then
        shown=1
        break
      fi
      sleep 1
    done
    status=1
    if [ $shown = 1 ]; then
      echo "The window shows a frame; pressing Escape."
      xdotool windowfocus --sync "$window" key Escape
      wait $play && status=0
    else
      echo "No frame shown."
      kill $play 2> /dev/null
    fi
    kill $xvfb
    echo "Test packages after make play:"
    dpkg-query -W -f="  \${Package} \${db:Status-Status}\n" python3 libgtest-dev libbenchmark-dev libsquish-dev clang 2>&1
    exit $status
  '
}

make_test() {
  in_system sh -c 'cd /pollenwing && make test' < /dev/null
}

step "debootstrap ($suite, minbase)" debootstrap.log prepare_system
mount_system
step "clone" clone.log clone_project
step "apt-get install make, Xvfb, ..." install-tools.log install_tools
failed=0
step "make play (until a frame)" make-play.log make_play || failed=1
step "make test" make-test.log make_test || failed=1
exit $failed
