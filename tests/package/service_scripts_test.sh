#!/usr/bin/env bash
# What staircase-server's package does to the service, as dpkg runs its
# maintainer scripts: a first install enables and starts nothing, an upgrade
# restarts what runs, a removal stops it and keeps the tables, a purge
# removes the links that enabled it and the tables. systemctl and Debian's
# helpers are stand-ins that log their calls, and the scripts see systemd
# running; /run, /etc/systemd/system and /var/lib are scratch folders in a
# mount namespace of the test's own, so nothing of this machine changes.
# Then the check the units run before the server, as an unprivileged user:
# it passes a readable table and refuses, in one line, everything else.
#   service_scripts_test.sh SOURCE_DIR
set -euo pipefail

source_dir=$1
packaging="$source_dir/packaging"

if [[ $EUID -ne 0 ]] || ! unshare --mount true 2> /dev/null; then
    echo "skipped: needs root and a mount namespace of its own (unshare --mount)"
    exit 0
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"

# The stand-ins: each call logged as one line, "NAME ARGUMENTS". Asked
# whether the unit was installed or enabled before, deb-systemd-helper says
# yes once the file "enabled" exists (the administrator enabled it).
mkdir "$scratch/bin"
for tool in systemctl deb-systemd-helper deb-systemd-invoke; do
    cat > "$scratch/bin/$tool" <<TOOL
#!/bin/sh
echo "$tool \$*" >> "$scratch/calls"
case "\$*" in
    *debian-installed*|*was-enabled*) [ -e "$scratch/enabled" ] ;;
esac
TOOL
    chmod 755 "$scratch/bin/$tool"
done

# The scenarios run in one namespace, in the order dpkg would run them over a
# package's life; the script prints what it found and the test compares.
cat > "$scratch/life.sh" <<'LIFE'
set -eu
scratch=$1 packaging=$2
mount -t tmpfs none /run
mount -t tmpfs none /var/lib
mkdir -p /etc/systemd/system
mount -t tmpfs none /etc/systemd/system
mkdir -p /run/systemd/system
export PATH="$scratch/bin:$PATH"
step() {
    : > "$scratch/calls"
    sh "$packaging/staircase-server.$1" "${@:2}"
    echo "== $1 ${*:2}"
    cat "$scratch/calls"
}
tables() {
    echo "tables: $(cd /var/lib/staircase 2> /dev/null && ls -A | sort | tr '\n' ' ')"
}
step postinst configure
[ -d /var/lib/staircase ] && echo "data folder: $(stat -c %a /var/lib/staircase)"
# The administrator builds tables, enables the unit and an instance, keeps
# a note beside the tables.
touch "$scratch/enabled" /var/lib/staircase/notes.txt /var/lib/staircase/ГальмаДиагональ.dat /var/lib/staircase/staircase-7x7-10.dat \
    /var/lib/staircase/ГальмаДиагональ.dat.lock /var/lib/staircase/ГальмаДиагональ.dat.tmp-a1b2c3d4
mkdir -p /etc/systemd/system/multi-user.target.wants
ln -s /usr/lib/systemd/system/staircase-server@.service \
    /etc/systemd/system/multi-user.target.wants/staircase-server@8081.service
ln -s /usr/lib/systemd/system/other.service /etc/systemd/system/multi-user.target.wants/other.service
step prerm upgrade 1.1
step postinst configure 1.0
step prerm remove
step postrm remove
tables
step postrm purge
tables
echo "links: $(ls /etc/systemd/system/multi-user.target.wants | tr '\n' ' ')"
# A purge with nothing but tables left takes the folder too.
rm /var/lib/staircase/notes.txt
touch /var/lib/staircase/ГальмаДиагональ.dat
sh "$packaging/staircase-server.postrm" purge
[ -e /var/lib/staircase ] && echo "data folder kept" || echo "data folder removed"
# Without systemd running nothing is asked of it.
umount /run
step postinst configure 1.0
step prerm remove
LIFE

unshare --mount bash "$scratch/life.sh" "$scratch" "$packaging" > "$scratch/life.log" 2>&1 ||
    { cat "$scratch/life.log"; exit 1; }
expected="== postinst configure
deb-systemd-helper debian-installed staircase-server.service
deb-systemd-helper update-state staircase-server.service
systemctl --system daemon-reload
data folder: 755
== prerm upgrade 1.1
== postinst configure 1.0
deb-systemd-helper debian-installed staircase-server.service
deb-systemd-helper unmask staircase-server.service
deb-systemd-helper --quiet was-enabled staircase-server.service
deb-systemd-helper enable staircase-server.service
deb-systemd-helper update-state staircase-server.service
systemctl --system daemon-reload
deb-systemd-invoke try-restart staircase-server.service staircase-server@*.service
== prerm remove
deb-systemd-invoke stop staircase-server.service staircase-server@*.service
== postrm remove
systemctl --system daemon-reload
tables: notes.txt staircase-7x7-10.dat ГальмаДиагональ.dat ГальмаДиагональ.dat.lock ГальмаДиагональ.dat.tmp-a1b2c3d4 
== postrm purge
deb-systemd-helper purge staircase-server.service
tables: notes.txt 
links: other.service 
data folder removed
== postinst configure 1.0
deb-systemd-helper debian-installed staircase-server.service
deb-systemd-helper unmask staircase-server.service
deb-systemd-helper --quiet was-enabled staircase-server.service
deb-systemd-helper enable staircase-server.service
deb-systemd-helper update-state staircase-server.service
== prerm remove"
failures=0
if [[ "$(cat "$scratch/life.log")" != "$expected" ]]; then
    echo "FAILED: the maintainer scripts did other than expected:"
    diff <(echo "$expected") "$scratch/life.log" || true
    failures=$((failures + 1))
fi

# The check before the server, run as nobody (as the service's dynamic user
# reads the folder: as "others"): the reason of a refusal in one line.
check="$packaging/staircase-server-table-check"
data="$scratch/data"
as_nobody() {
    setpriv --reuid=nobody --regid=nogroup --clear-groups "$check" "$data" 2> "$scratch/check.err"
}
expect_check() {
    local case=$1 status=$2 message=$3 got=0
    as_nobody || got=$?
    if [[ $got -ne $status || "$(cat "$scratch/check.err")" != *"$message"* ||
        $(wc -l < "$scratch/check.err") -gt 1 ]]; then
        echo "FAILED: table check, $case: status $got, said: $(cat "$scratch/check.err")"
        failures=$((failures + 1))
    fi
}
expect_check "no folder" 1 "staircase-server: no data folder $data"
mkdir -m 0700 "$data"
expect_check "a folder only its owner reads" 1 "cannot read the data folder $data: make it readable by all"
chmod 0755 "$data"
expect_check "an empty folder" 1 "no distance table in $data: build it there as root: staircase-cli build --data $data"
touch "$data/other.dat"
expect_check "no table among other files" 1 "no distance table in $data"
install -m 0600 /dev/null "$data/ГальмаДиагональ.dat"
expect_check "a table only root reads" 1 "cannot read the table $data/ГальмаДиагональ.dat: make it readable by all: chmod 0644"
chmod 0644 "$data/ГальмаДиагональ.dat"
expect_check "a readable table" 0 ""
ln -s "$scratch/nowhere.dat" "$data/staircase-5x5-6.dat"
expect_check "a variant's table a link to nothing" 1 "the table $data/staircase-5x5-6.dat is a link to a missing file"
rm "$data/staircase-5x5-6.dat" "$data/ГальмаДиагональ.dat"
install -m 0644 /dev/null "$data/staircase-5x5-6.dat"
expect_check "a variant's table alone" 0 ""

if [[ $failures -gt 0 ]]; then
    echo "$failures checks failed"
    exit 1
fi
echo "the service is managed as Debian's helpers manage one, and refuses to start without a readable table"
