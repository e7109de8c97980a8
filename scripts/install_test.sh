#!/usr/bin/env bash
# Installs build/fudemaru_*.deb on this machine, starts /usr/bin/fudemaru under
# Xvfb as a new user would until its title screen is shown with the sets of its
# own folder, and removes the package again, checking that nothing stays behind.
# Changes the system: run it in CI or on a machine meant for trying packages.
set -euo pipefail
cd "$(dirname "$0")/.."
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
deb=$(ls build/fudemaru_*.deb)
title='ふでまる。３年 Ver 1.31'

user=$(mktemp -d)
cleanup() {
  [ -n "${program:-}" ] && kill "$program" 2>/dev/null || true
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null || true
  rm -rf "$user"
}
trap cleanup EXIT

"${sudo[@]}" dpkg -i "$deb" >/dev/null
installed=$(dpkg -L fudemaru)

export HOME=$user/home XDG_DATA_HOME=$user/data XDG_CONFIG_HOME=$user/config
export XDG_RUNTIME_DIR=$user/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
export DISPLAY=$display
unset QT_QPA_PLATFORM
# Starts the program, waits for its title screen, and ends it again.
start_once() {
  /usr/bin/fudemaru >"$user/program.log" 2>&1 &
  program=$!
  shown=no
  for _ in $(seq 1 100); do
    if xwininfo -root -tree 2>/dev/null | grep -qF "$title"; then shown=yes; break; fi
    kill -0 "$program" 2>/dev/null || break
    sleep 0.2
  done
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  program=
}

start_once
own=$XDG_DATA_HOME/fudemaru
sets_shipped=$(ls /usr/share/fudemaru/*.ka3 | wc -l)
sets_own=$(ls "$own"/*.ka3 2>/dev/null | wc -l)

# The next start puts back a damaged table of the program's own and leaves a
# set the teacher deleted deleted.
refreshed=yes
deleted=$(ls "$own"/*.ka3 | head -1)
rm -f "$deleted"
if [ -f /usr/share/fudemaru/kanji_strokes.bin ]; then
  printf 'damaged' >"$own/kanji_strokes.bin"
  start_once
  cmp -s /usr/share/fudemaru/kanji_strokes.bin "$own/kanji_strokes.bin" || refreshed=no
else
  start_once
fi
[ -e "$deleted" ] && refreshed=no

"${sudo[@]}" dpkg -r fudemaru >/dev/null
left=()
while IFS= read -r path; do
  [ -f "$path" ] || [ -L "$path" ] && left+=("$path")
done <<<"$installed"
[ -d /usr/share/fudemaru ] && left+=(/usr/share/fudemaru)

status=0
[ "$shown" = yes ] || { echo "install test: the title screen was not shown"; cat "$user/program.log"; status=1; }
if [ "$sets_own" -eq 0 ] || [ "$sets_own" -ne "$sets_shipped" ]; then
  echo "install test: the user's folder holds $sets_own sets, the package ships $sets_shipped"; status=1
fi
[ "$refreshed" = yes ] || { echo "install test: the second start did not refresh the table or brought back a deleted set"; status=1; }
[ ${#left[@]} -eq 0 ] || { echo "install test: left behind after removal: ${left[*]}"; status=1; }
[ "$status" -eq 0 ] && echo "install test: installed, title shown with $sets_own sets from $own, removed cleanly"
exit "$status"
