#!/usr/bin/env bash
# Starts and stops the servers that the tests need, each its own, on a free loopback port:
#   - a Firebird server (for "host/port:path" and alias names) with its own folder: its own
#     firebird.conf, databases.conf (the alias the tests use), security database with a SYSDBA
#     password made here, lock folder and temporary folder;
#   - a throwaway PostgreSQL cluster (a typed ODBC source).
# Sourced by scripts/test.sh: `services_start` exports what the tests read, `services_stop`
# stops what it started, by process id. Any other server on the machine (the system's Firebird
# on 3050, another test run's) is neither looked at nor touched, so test runs can go side by side.

services_root=""
services_firebird_pid=""

# The Debian package's Firebird: its server program and the folder of its plugins and messages.
services_firebird_program=/usr/sbin/firebird
services_firebird_lib=/usr/lib/x86_64-linux-gnu/firebird/3.0

# True when something accepts connections on 127.0.0.1:$1.
services_port_taken() {
    (echo >"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# The first port from $1 on that nothing listens on.
services_free_port() {
    local port=$1
    while services_port_taken "$port"; do
        port=$((port + 1))
    done
    echo "$port"
}

# Runs a command with the Firebird server's environment: its root folder $1 (configuration,
# messages), lock and temporary folders; nothing of the system's Firebird is read. As root, the
# command runs as the firebird user (a server never runs as root); else as the current user.
# The command is exec'd, so a process started with this has the command's process id.
services_firebird_exec() {
    local dir=$1
    shift
    local user=()
    if [ "$(id -u)" -eq 0 ]; then
        user=(setpriv --reuid=firebird --regid=firebird --init-groups --)
    fi
    exec env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        FIREBIRD="$dir" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir/tmp" "${user[@]}" "$@"
}

# Makes the server's folder $1 for port $2: configuration, an alias, and a security database
# whose SYSDBA has the password $3 (set through the embedded engine, before any server runs).
services_firebird_folder() {
    local dir=$1 port=$2 password=$3
    mkdir -p "$dir/lock" "$dir/tmp" "$dir/data" "$dir/databases"
    cat >"$dir/firebird.conf" <<EOF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $dir/security3.fdb
UdfAccess = None
EOF
    cat >"$dir/databases.conf" <<EOF
corvane_test_alias = $dir/data/corvane_test_alias.fdb
EOF
    cp "$services_firebird_lib/plugins.conf" "$dir/plugins.conf"
    ln -s "$services_firebird_lib/firebird.msg" "$dir/firebird.msg"
    if [ "$(id -u)" -eq 0 ]; then
        chown -R firebird:firebird "$dir"
    fi
    local log="$dir/security.log"
    # The password goes on standard input, never on a command line.
    printf "CREATE DATABASE '%s';\nCREATE USER SYSDBA PASSWORD '%s';\nCOMMIT;\n" \
        "$dir/security3.fdb" "$password" |
        (services_firebird_exec "$dir" isql-fb -q) >"$log" 2>&1 ||
        { cat "$log" >&2; return 1; }
}

# Starts the Firebird server of folder $1 on port $2 in the background; its process id goes to
# services_firebird_pid. Fails when it does not listen within ten seconds.
services_firebird_run() {
    local dir=$1 port=$2
    # Its own process: the lock of services_start (descriptor 9) is not handed down.
    (cd "$dir" && services_firebird_exec "$dir" "$services_firebird_program") \
        >"$dir/server.log" 2>&1 </dev/null 9<&- &
    services_firebird_pid=$!
    for _ in $(seq 1 100); do
        kill -0 "$services_firebird_pid" 2>/dev/null || break
        services_port_taken "$port" && return 0
        sleep 0.1
    done
    echo "services: the Firebird server on port $port did not start" >&2
    cat "$dir/server.log" >&2
    services_firebird_stop
    return 1
}

services_firebird_stop() {
    [ -n "$services_firebird_pid" ] || return 0
    kill -TERM "$services_firebird_pid" 2>/dev/null || true
    for _ in $(seq 1 100); do
        kill -0 "$services_firebird_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$services_firebird_pid" 2>/dev/null || true
    wait "$services_firebird_pid" 2>/dev/null || true
    services_firebird_pid=""
}

services_start() {
    services_root=$(mktemp -d /tmp/corvane-services.XXXXXX)
    chmod 755 "$services_root"
    local fb_dir="$services_root/firebird"
    local password
    password=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')

    # Choosing a free port and starting a server on it are one step for every test run on the
    # machine (a shared lock), so two runs never pick the same port. The ports lie below the
    # kernel's range of ephemeral ports: a client socket that happens to hold a port there (even
    # in TIME-WAIT) makes a server's bind fail though nothing listens on it.
    local lock=/tmp/corvane-services.lock
    [ -e "$lock" ] || { : >>"$lock" && chmod 644 "$lock"; } 2>/dev/null || true
    local fb_port pg_port
    {
        flock 9
        fb_port=$(services_free_port 23050)
        services_firebird_folder "$fb_dir" "$fb_port" "$password" &&
            services_firebird_run "$fb_dir" "$fb_port" &&
            pg_port=$(services_free_port 25432) &&
            "$(dirname "${BASH_SOURCE[0]}")/pg.sh" start "$services_root/pg" "$pg_port" 9<&-
    } 9<"$lock" || return 1

    export CORVANE_FB_SERVER="localhost/$fb_port"
    export CORVANE_FB_SERVER_PASSWORD="$password"
    export CORVANE_FB_SERVER_DIR="$fb_dir/databases"
    export CORVANE_FB_ALIAS=corvane_test_alias
    export CORVANE_FB_ALIAS_PATH="$fb_dir/data/corvane_test_alias.fdb"
    export CORVANE_PG_PORT=$pg_port
}

services_stop() {
    [ -n "$services_root" ] || return 0
    "$(dirname "${BASH_SOURCE[0]}")/pg.sh" stop "$services_root/pg" || true
    services_firebird_stop
    rm -rf "$services_root"
    services_root=""
}
