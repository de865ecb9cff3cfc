#!/usr/bin/env bash
# Runs a command with its temporary folder (TMPDIR) on a network file system, as a
# Multiutenza program folder lives on one: `SuCondivisione.sh COMMAND [ARGS...]`. An SSH
# server of its own on 127.0.0.1 (a free port, host and user keys made here, key-only
# login) shares a folder of it through its SFTP subsystem, mounted here with sshfs.
# Where the machine cannot mount (no /dev/fuse, no sshfs or sshd, the mount refused)
# it says so in one line and ends with 0, the command left out. The server, the mount
# and everything made here go when the script ends, whatever way it ends.
#
# The mount and the command are in a mount namespace of their own, the server in
# another: a server that sees the mount waits for ever on its own client when a link
# inside the share leads into the mount. The command's exit status is the script's.
set -uo pipefail

lasciato() {
  echo "SuCondivisione: left out, $1"
  exit 0
}

[[ $# -gt 0 ]] || { echo "usage: SuCondivisione.sh COMMAND [ARGS...]" >&2; exit 2; }
[[ -c /dev/fuse ]] || lasciato "no /dev/fuse"
sshd=$(command -v sshd || echo /usr/sbin/sshd)
for programma in sshfs fusermount "$sshd" unshare ssh-keygen; do
  command -v "$programma" >/dev/null || lasciato "no $programma"
done

# Once in the namespace of its own: the same script again, inside it.
if [[ -z ${QZ_CONDIVISIONE_DENTRO:-} ]]; then
  unshare -m --propagation private true 2>/dev/null || lasciato "no mount namespace"
  QZ_CONDIVISIONE_DENTRO=1 exec unshare -m --propagation private "$0" "$@"
fi

# Each process started here is killed as soon as the script ends, a SIGKILL too.
conQuesto=()
command -v setpriv >/dev/null && conQuesto=(setpriv --pdeathsig KILL)

# A short path, as /tmp is: tests that show a long path cut need the room.
cartella=$(mktemp -d /tmp/qzXXXX)
chmod 700 "$cartella"
server=
montata=
fine() {
  if [[ -n $montata ]]; then
    fusermount -u "$cartella/c" 2>/dev/null || fusermount -uz "$cartella/c" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$montata" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$montata" 2>/dev/null
  fi
  if [[ -n $server ]]; then
    kill "$server" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$server" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$server" 2>/dev/null
  fi
  wait 2>/dev/null
  rm -rf "$cartella"
}
trap fine EXIT
trap 'exit 130' INT TERM

mkdir -p "$cartella/c" "$cartella/run"
ssh-keygen -q -t ed25519 -N '' -f "$cartella/host" || lasciato "no host key"
ssh-keygen -q -t ed25519 -N '' -f "$cartella/utente" || lasciato "no user key"
cp "$cartella/utente.pub" "$cartella/autorizzate"
chmod 600 "$cartella/autorizzate"

# A port nobody listens on now; one the server then finds taken is tried again below.
porta_libera() {
  local p
  for _ in $(seq 50); do
    p=$((20000 + RANDOM % 40000))
    (echo >"/dev/tcp/127.0.0.1/$p") 2>/dev/null || { echo "$p"; return 0; }
  done
  return 1
}

avvia_server() {
  local porta=$1
  cat >"$cartella/sshd_config" <<EOF
ListenAddress 127.0.0.1
Port $porta
HostKey $cartella/host
PidFile $cartella/run/sshd.pid
AuthorizedKeysFile $cartella/autorizzate
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
PubkeyAuthentication yes
UsePAM no
StrictModes no
Subsystem sftp internal-sftp
EOF
  # -D: in the foreground, so that its PID is the one held here; -e: its log to stderr.
  # A mount namespace of its own, made before the mount: the server never sees it.
  "${conQuesto[@]}" unshare -m --propagation private "$sshd" -D -e -f "$cartella/sshd_config" 2>"$cartella/server.log" &
  server=$!
  for _ in $(seq 50); do
    (echo >"/dev/tcp/127.0.0.1/$porta") 2>/dev/null && return 0
    kill -0 "$server" 2>/dev/null || { server=; return 1; }
    sleep 0.1
  done
  return 1
}

porta=
for _ in 1 2 3; do
  porta=$(porta_libera) || lasciato "no free port"
  avvia_server "$porta" && break
  porta=
done
[[ -n $porta ]] || lasciato "the SSH server did not start: $(tail -n1 "$cartella/server.log")"

# -f: sshfs stays in the foreground, so that its PID is the one held here. The folder
# is mounted over itself, so that a link's target means the same to the server and
# here; the server is trusted, so that links leading out of the share are read as
# they stand (no_contain_symlinks), as on a network file system.
"${conQuesto[@]}" sshfs -f "$(id -un)@127.0.0.1:$cartella/c" "$cartella/c" \
  -o port="$porta",IdentityFile="$cartella/utente",StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null \
  -o BatchMode=yes,LogLevel=ERROR,no_contain_symlinks 2>"$cartella/montata.log" &
montata=$!
for _ in $(seq 100); do
  mountpoint -q "$cartella/c" && break
  kill -0 "$montata" 2>/dev/null || break
  sleep 0.1
done
mountpoint -q "$cartella/c" \
  || lasciato "the sshfs mount failed: $(tail -n1 "$cartella/montata.log")"

QZ_TMPDIR_LOCALE="${TMPDIR:-/tmp}" TMPDIR="$cartella/c" "$@"
