#!/usr/bin/env bash
# A private OpenSSH server on 127.0.0.1 for the tests, the benchmark and the demo.
#
#   bash scripts/sshserver.sh --work DIR --root DIR [--port N] [--user U] [--password P]
#
# Serves SFTP to one account (U, default "feeder", with password P, default
# "s3cret-pw") whose login folder is --root. --work keeps the server's own host
# key, config and the account's keys: "user_key" (no passphrase) and
# "user_key_pw" (passphrase "key-phrase"), both authorized. Prints the bound
# port (a free one without --port) as the first line, then runs sshd in the
# foreground until killed.
#
# The account exists only for this sshd: it runs as root in a mount namespace
# of its own, where copies of /etc/passwd and /etc/shadow with the account are
# mounted over the real ones and /run is private. Nothing of the system's ssh
# service or its files is touched. Needs root and unshare(1).
set -euo pipefail

work="" root="" port=0 user=feeder password=s3cret-pw
while [ $# -gt 0 ]; do
    case "$1" in
        --work) work="$2"; shift 2 ;;
        --root) root="$2"; shift 2 ;;
        --port) port="$2"; shift 2 ;;
        --user) user="$2"; shift 2 ;;
        --password) password="$2"; shift 2 ;;
        *) echo "sshserver.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
[ -n "$work" ] && [ -n "$root" ] || { echo "sshserver.sh: --work and --root are required" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "sshserver.sh: needs root" >&2; exit 3; }
[ -x /usr/sbin/sshd ] || { echo "sshserver.sh: /usr/sbin/sshd missing (openssh-server)" >&2; exit 3; }
work="$(cd "$work" && pwd)" root="$(cd "$root" && pwd)"

[ -f "$work/host_key" ] || ssh-keygen -q -t ed25519 -N '' -C feedsmith-test-host -f "$work/host_key"
[ -f "$work/user_key" ] || ssh-keygen -q -t ed25519 -N '' -C feedsmith-test -f "$work/user_key"
[ -f "$work/user_key_pw" ] || ssh-keygen -q -t ed25519 -N key-phrase -C feedsmith-test -f "$work/user_key_pw"
cat "$work/user_key.pub" "$work/user_key_pw.pub" >"$work/authorized_keys"

if [ "$port" = 0 ]; then
    port="$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
fi

hash="$(PW="$password" perl -e 'my @c = ("a".."z", 0..9); my $s = join "", map { $c[rand @c] } 1..16; print crypt($ENV{PW}, "\$6\$$s\$")')"
grep -v "^$user:" /etc/passwd >"$work/passwd"
echo "$user:x:0:0:feedsmith test:$root:/bin/sh" >>"$work/passwd"
grep -v "^$user:" /etc/shadow >"$work/shadow"
echo "$user:$hash:19000:0:99999:7:::" >>"$work/shadow"
chmod 0600 "$work/shadow"

cat >"$work/sshd_config" <<CONFIG
ListenAddress 127.0.0.1:$port
HostKey $work/host_key
PidFile none
UsePAM no
PermitRootLogin yes
PasswordAuthentication yes
KbdInteractiveAuthentication no
PubkeyAuthentication yes
AuthorizedKeysFile $work/authorized_keys
StrictModes no
AllowUsers $user
Subsystem sftp internal-sftp
ForceCommand internal-sftp
MaxStartups 100
MaxSessions 100
LogLevel ERROR
CONFIG

echo "$port"
exec unshare --mount --propagation private /bin/sh -c '
    mount --bind "$1/passwd" /etc/passwd &&
    mount --bind "$1/shadow" /etc/shadow &&
    mount -t tmpfs -o mode=0755 tmpfs /run &&
    mkdir -m 0755 /run/sshd &&
    exec /usr/sbin/sshd -D -e -f "$1/sshd_config"' sshserver "$work"
