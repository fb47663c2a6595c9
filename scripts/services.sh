#!/usr/bin/env bash
# Starts and stops the servers that the tests need, on loopback only:
#   - the Firebird server of the Debian package (for "host:path" and alias names),
#   - a throwaway PostgreSQL cluster (a typed ODBC source).
# Sourced by scripts/test.sh: `services_start` exports what the tests read, `services_stop`
# stops only what it started.

services_root=""
services_started_firebird=""

services_start() {
    services_root=$(mktemp -d /tmp/corvane-services.XXXXXX)
    chmod 755 "$services_root"

    # Firebird server. Its SYSDBA password comes from the package's own file.
    local password_file=/etc/firebird/3.0/SYSDBA.password
    if [ ! -r "$password_file" ]; then
        echo "services: $password_file is missing; reinstall firebird3.0-server" >&2
        return 1
    fi
    # shellcheck disable=SC1090
    CORVANE_FB_SERVER_PASSWORD=$(. "$password_file"; echo "$ISC_PASSWORD")
    local alias_name=corvane_test_alias
    local alias_path=/var/lib/firebird/3.0/data/corvane_test_alias.fdb
    if ! grep -q "^$alias_name " /etc/firebird/3.0/databases.conf; then
        echo "$alias_name = $alias_path" >>/etc/firebird/3.0/databases.conf
    fi
    if ! pgrep -x firebird >/dev/null; then
        runuser -u firebird -- /usr/sbin/fbguard -daemon -forever
        services_started_firebird=yes
        for _ in $(seq 1 50); do
            pgrep -x firebird >/dev/null && break
            sleep 0.2
        done
    fi
    mkdir -p "$services_root/firebird"
    chown firebird:firebird "$services_root/firebird"
    export CORVANE_FB_SERVER=localhost
    export CORVANE_FB_SERVER_PASSWORD
    export CORVANE_FB_SERVER_DIR="$services_root/firebird"
    export CORVANE_FB_ALIAS=$alias_name
    export CORVANE_FB_ALIAS_PATH=$alias_path

    # PostgreSQL on a free port.
    # Below the kernel's range of ephemeral ports: a client socket that happens to hold a port
    # there (even in TIME-WAIT) makes the server's bind fail though nothing listens on it.
    local port=25432
    while (echo >"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do
        port=$((port + 1))
    done
    "$(dirname "${BASH_SOURCE[0]}")/pg.sh" start "$services_root/pg" "$port"
    export CORVANE_PG_PORT=$port
}

services_stop() {
    [ -n "$services_root" ] || return 0
    "$(dirname "${BASH_SOURCE[0]}")/pg.sh" stop "$services_root/pg" || true
    if [ -n "$services_started_firebird" ]; then
        pkill -x fbguard || true
        pkill -x firebird || true
    fi
    rm -rf "$services_root"
    services_root=""
}
