#!/usr/bin/env bash
# The Debian package checked as an administrator would use it: built (scripts/package.sh),
# lintian without errors; installed first without its recommended packages (the Firebird client
# comes as a dependency and loads; a local database without the embedded engine is refused in one
# sentence naming it); then installed with apt as usual, corvane-settings init run on a
# demonstration site (SQLite source, embedded archive) and the installed corvane run as user
# corvane with the command line, working folder, lock folder and umask of corvane@.service, its
# summary written for a monitoring agent's group, the rows that landed counted, both manual pages
# rendered without warnings, and the units verified by systemd-analyze. Then what an administrator
# meets: the README and the example installed, the run log rotated by the package's logrotate
# file, a check without --site sent to name one, the example's placeholders warned, root's
# corvane-settings refused on the site, the lock folder taken over by root's isql-fb named with
# its fix by the next run (which succeeds once the fix is applied); last, the purge leaves no
# link of an enabled timer and no lock folder, and keeps the site's state. The package and the
# site are removed at the end, so the machine can run the suite, and this script, again. corvane-demo-setup of the build in build/
# (scripts/build.sh) prepares the site.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
started=$SECONDS
instance=ci-demo
site=/etc/corvane/$instance
state=/var/lib/corvane/$instance
unit=/lib/systemd/system/corvane@.service

fail() {
    echo "test-package: $*" >&2
    exit 1
}
metrics=/var/lib/corvane/metrics-ci
monitor=corvane-ci-monitor
example=/tmp/corvane-ci-example
cleanup() {
    apt-get purge -y -qq corvane >/dev/null 2>&1 || true
    rm -rf "$site" "$state" "$metrics" /tmp/corvane-ci-no-engine "$example"
    rm -f "/etc/systemd/system/timers.target.wants/corvane@$instance.timer"
    groupdel "$monitor" >/dev/null 2>&1 || true
}
trap cleanup EXIT

scripts/deps.sh
[ -f build/CMakeCache.txt ] || scripts/build.sh
cmake --build build --target corvane-demo-setup >/dev/null
echo "== package =="
deb=$(scripts/package.sh)
echo "$deb ($((SECONDS - started)) s)"

echo "== lintian =="
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian found errors"

echo "== install without recommended packages =="
cleanup
dpkg-deb -f "$deb" Depends | grep -q 'libfbclient2' || fail "libfbclient2 is not in Depends"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
/usr/bin/corvane-settings --version
# The client is loaded: a local database reaches the engine, whose absence is named in one
# sentence. Where this machine has the engine (the test server needs it), a client
# configuration whose engine module is missing stands for a machine without it.
no_engine=/tmp/corvane-ci-no-engine
mkdir -p "$no_engine/etc"
printf '[CONFIG]\nUtente=1\nPercorsoDatabase=%s/utenti.fdb\n' "$no_engine" >"$no_engine/ParametriCorvane.ini"
engine_env=()
if dpkg-query -W -f='${Status}' firebird3.0-server-core 2>/dev/null | grep -q 'install ok installed'; then
    : >"$no_engine/etc/firebird.conf"
    printf 'Plugin = Engine12 {\n\tModule = %s/missing\n}\n' "$no_engine" >"$no_engine/etc/plugins.conf"
    engine_env=(FIREBIRD="$no_engine/etc")
fi
said=$(env "${engine_env[@]}" /usr/bin/corvane-settings --site "$no_engine" init "$no_engine/archivio.fdb" 2>&1) &&
    fail "init without the embedded engine succeeded"
echo "$said"
[ "$(printf '%s\n' "$said" | wc -l)" -eq 1 ] && printf '%s' "$said" | grep -q 'embedded engine' ||
    fail "the missing embedded engine is not named in one sentence: $said"

echo "== install =="
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
[ -x /usr/bin/corvane ] && [ -x /usr/bin/corvane-settings ] || fail "the programs are not installed"
id corvane >/dev/null || fail "no user corvane"
[ -d /run/corvane/lock ] || fail "no lock folder /run/corvane/lock"
/usr/bin/corvane --version

echo "== a site run as the unit runs it =="
# The unit's own command line, working folder and lock folder, for the instance.
exec_start=$(sed -n 's/^ExecStart=//p' "$unit")
working=$(sed -n 's/^WorkingDirectory=//p' "$unit")
lock=$(sed -n 's/^Environment=FIREBIRD_LOCK=//p' "$unit")
umask_unit=$(sed -n 's/^UMask=//p' "$unit")
[ -n "$exec_start" ] && [ -n "$working" ] && [ -n "$lock" ] && [ -n "$umask_unit" ] || fail "$unit lacks a line"
mkdir -p "$site" "$state"
# Prepared by root, before any process uses the unit's lock folder, then handed to corvane.
scripts/demo-site.sh "$site" "$state"
cp /usr/share/doc/corvane/examples/corvane.env "$site/corvane.env"
# The monitoring recipe of corvane(1): the summary in a folder of the agent's group, set-group-ID.
groupadd -f "$monitor"
install -d -o corvane -g "$monitor" -m 2750 "$metrics"
echo "CORVANE_ARGS=--summary $metrics/$instance.prom --log /var/log/corvane/$instance.log" >>"$site/corvane.env"
chown -R corvane:corvane "$state"
chown -R root:corvane "$site"
chmod 0640 "$site"/*
as_unit() {
    (umask "$umask_unit" &&
        runuser -u corvane -- env -i PATH=/usr/bin:/bin LANG=C.UTF-8 FIREBIRD_LOCK="$lock" "$@")
}
(cd "${working//%i/$instance}" &&
    as_unit /usr/bin/corvane-settings --site "$site" init "$state/archivio.fdb") ||
    fail "corvane-settings init failed"
# CORVANE_ARGS as systemd reads it: the last assignment's value, as written (the file is no
# shell script: sourcing a value with a blank would run its second word).
args=$(sed -n 's/^CORVANE_ARGS=//p' "$site/corvane.env" | tail -n 1)
command=${exec_start//%i/$instance}
command=${command//\$CORVANE_ARGS/$args}
status=0
# shellcheck disable=SC2086 # the unit's command line is split into words, as systemd does
(cd "${working//%i/$instance}" && as_unit $command) >"$state/out.txt" 2>"$state/err.txt" || status=$?
cat "$state/err.txt"
[ "$status" -eq 0 ] || fail "corvane ended with $status"
grep -q '^Result: succeeded$' "$state/err.txt" || fail "the run did not succeed"
count() {
    printf 'SELECT COUNT(*) FROM %s;\n' "$1" |
        isql-fb -q -user SYSDBA -password masterkey "$state/archivio.fdb" |
        awk 'NF==1 && $1 ~ /^[0-9]+$/ {print $1}'
}
clienti=$(count CLIENTI)
articoli=$(count ARTICOLI)
echo "landed: CLIENTI $clienti, ARTICOLI $articoli"
[ "$clienti" = 5 ] && [ "$articoli" = 6 ] || fail "expected 5 CLIENTI and 6 ARTICOLI"
[ "$(stat -c %U "$state/archivio.fdb")" = corvane ] || fail "the archive is not corvane's"
summary="$metrics/$instance.prom"
[ "$(stat -c '%a %G' "$summary" 2>/dev/null)" = "640 $monitor" ] ||
    fail "the summary $summary is not mode 640 in group $monitor: $(stat -c '%a %G' "$summary" 2>&1)"
grep -q '^corvane_last_run_success' "$summary" || fail "the summary holds no result"
echo "summary $summary readable by group $monitor"

echo "== documents and log rotation =="
ls /usr/share/doc/corvane/README.md* >/dev/null 2>&1 || fail "no README in /usr/share/doc/corvane"
[ -f /usr/share/doc/corvane/examples/ParametriCorvane.ini ] || fail "no example site"
run_log=/var/log/corvane/$instance.log
[ "$(stat -c %U "$run_log" 2>/dev/null)" = corvane ] || fail "the run wrote no log $run_log"
grep -q 'Run ended, exit status 0' "$run_log" || fail "$run_log does not hold the run"
logrotate -f -s /tmp/corvane-ci-logrotate.state /etc/logrotate.d/corvane ||
    fail "logrotate refused /etc/logrotate.d/corvane"
rm -f /tmp/corvane-ci-logrotate.state
[ -f "$run_log.1" ] && [ "$(stat -c %U "$run_log")" = corvane ] ||
    fail "the run log was not rotated into $run_log.1 with a new one for corvane"
echo "README, example, $run_log rotated"

echo "== what an administrator is told =="
status=0
said=$(cd / && /usr/bin/corvane --check 2>&1) || status=$?
[ "$status" -eq 1 ] && printf '%s' "$said" | grep -q 'name the site: corvane --site /etc/corvane/SITE --check' ||
    fail "a check without --site does not ask for a site ($status): $said"
mkdir -p "$example"
cp /usr/share/doc/corvane/examples/ParametriCorvane.ini "$example/"
said=$(env -u FIREBIRD_LOCK /usr/bin/corvane --site "$example" --check 2>&1) || true
for key in PercorsoDatabase DBSORGENTE_SERVER DBSORGENTE_PWD; do
    printf '%s\n' "$said" | grep -q "^warn  parameter file key $key: still holds the example's placeholder" ||
        fail "the example's $key is not warned: $said"
done
printf '%s' "$said" | grep -q 'change-me$' && fail "a check showed the example's password"
status=0
said=$(/usr/bin/corvane-settings --site "$site" get-setting Archivio 2>&1) || status=$?
[ "$status" -eq 1 ] &&
    printf '%s' "$said" | grep -qF "sudo -u corvane env FIREBIRD_LOCK=$lock corvane-settings --site $site get-setting Archivio" ||
    fail "root's corvane-settings on the installed site was not refused ($status): $said"
echo "check without a site, placeholders, root's corvane-settings: said"

echo "== the lock folder taken over by root =="
# An administrator's isql-fb as root with the units' lock folder: the engine leaves its files there
# to root or firebird, which the sites' user may not open.
echo 'SELECT COUNT(*) FROM CLIENTI;' |
    FIREBIRD_LOCK="$lock" isql-fb -q -user SYSDBA -password masterkey "$state/archivio.fdb" >/dev/null
taken=$(find "$lock" -mindepth 1 ! -user corvane | head -n 1)
[ -n "$taken" ] || fail "root's isql-fb left nothing in $lock that corvane does not own"
status=0
# shellcheck disable=SC2086 # the unit's command line is split into words, as systemd does
(cd "${working//%i/$instance}" && as_unit $command) >"$state/out.txt" 2>"$state/err.txt" || status=$?
grep -F "lock folder" "$state/err.txt" || true
[ "$status" -eq 1 ] || fail "a run with $taken not its own ended with $status"
grep -qF "the Firebird lock folder $lock stands in the way" "$state/err.txt" &&
    grep -qF "$(stat -c %U:%G "$taken")" "$state/err.txt" &&
    grep -qF "fix, as root: chown -R corvane:corvane $lock" "$state/err.txt" ||
    fail "the run does not name the lock folder, its owner and the fix"
chown -R corvane:corvane "$lock"
# shellcheck disable=SC2086
(cd "${working//%i/$instance}" && as_unit $command) >"$state/out.txt" 2>"$state/err.txt" ||
    fail "the run after the fix failed: $(cat "$state/err.txt")"
echo "$taken named with its owner and fix; the run after the fix succeeded"

echo "== manual pages =="
for page in corvane corvane-settings; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $page: $warnings"
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "/usr/share/man/man1/$page.1.gz" | grep -q -- '--site' ||
        fail "man $page does not render"
done
echo "corvane(1), corvane-settings(1) rendered"

echo "== units =="
verify=$(systemd-analyze verify "corvane@$instance.service" "corvane@$instance.timer" 2>&1) ||
    fail "systemd-analyze verify failed: $verify"
[ -z "$verify" ] || fail "systemd-analyze verify: $verify"
echo "corvane@.service, corvane@.timer verified"

echo "== purge =="
systemctl enable "corvane@$instance.timer" >/dev/null 2>&1 ||
    fail "systemctl enable corvane@$instance.timer failed"
[ -L "/etc/systemd/system/timers.target.wants/corvane@$instance.timer" ] || fail "no timer link"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq corvane >/dev/null
links=$(find /etc/systemd/system -name 'corvane@*' -type l)
[ -z "$links" ] || fail "the purge left links: $links"
[ ! -e /run/corvane ] || fail "the purge left /run/corvane"
[ ! -e /etc/logrotate.d/corvane ] || fail "the purge left /etc/logrotate.d/corvane"
[ -f "$state/archivio.fdb" ] || fail "the purge removed the site's archive"
echo "no timer link, no lock folder; the site's state kept"

echo "package checked in $((SECONDS - started)) s"
