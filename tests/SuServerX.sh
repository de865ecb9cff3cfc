#!/usr/bin/env bash
# Runs a test program on an X server of its own (1366x768, as a user's small screen, or
# the size in QZ_SCHERMO_X, e.g. 1024x768) with a window manager that stacks, places and
# focuses its windows, so that the test sees what the user sees:
# `SuServerX.sh PROGRAM [ARGS...]`. The display is one the server finds free, so that
# tests run side by side; the server, the window manager and the test end with this
# script, whatever way it ends (a SIGKILL too, where util-linux's setpriv is there), and
# the test is stopped after a time limit below the 120 s CTest gives it (QZ_LIMITE_X
# seconds, for a test that CTest gives more).
set -uo pipefail

# Each process started here is killed as soon as the process that started it ends.
conQuesto=()
command -v setpriv >/dev/null && conQuesto=(setpriv --pdeathsig KILL)

# The server's and the window manager's own files stay on the machine's disk when the
# test's temporary folder is on a network file system (QZ_TMPDIR_LOCALE).
cartella=$(mktemp -d -p "${QZ_TMPDIR_LOCALE:-${TMPDIR:-/tmp}}")
server=
gestore=
prova=
fine() {
  [[ -n $prova ]] && kill "$prova" 2>/dev/null
  [[ -n $gestore ]] && kill "$gestore" 2>/dev/null
  [[ -n $server ]] && kill "$server" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$cartella"
}
trap fine EXIT
trap 'exit 130' INT TERM

"${conQuesto[@]}" Xvfb -displayfd 3 -screen 0 "${QZ_SCHERMO_X:-1366x768}x24" -nolisten tcp -noreset 3>"$cartella/display" 2>"$cartella/server.log" &
server=$!
for _ in $(seq 100); do
  [[ -s $cartella/display ]] && break
  sleep 0.1
done
if [[ ! -s $cartella/display ]]; then
  echo "SuServerX: the X server did not start" >&2
  cat "$cartella/server.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$cartella/display")"

# The window manager with its default settings, not those of whoever runs the tests.
XDG_CONFIG_HOME="$cartella" XDG_CACHE_HOME="$cartella" "${conQuesto[@]}" openbox --sm-disable >"$cartella/gestore.log" 2>&1 &
gestore=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  echo "SuServerX: the window manager did not start" >&2
  cat "$cartella/gestore.log" >&2
  exit 1
fi

# In the background, so that a signal to this script ends it at once.
QT_QPA_PLATFORM=xcb "${conQuesto[@]}" timeout -k 5 "${QZ_LIMITE_X:-100}" "${conQuesto[@]}" "$@" &
prova=$!
wait "$prova"
