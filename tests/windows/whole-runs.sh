#!/usr/bin/env bash
# Whole runs of corvane.exe and corvane-settings.exe under Wine, headless as a scheduler starts
# them: each case copies the program into a folder of its own (with or without a parameter
# file, never with a working Firebird client), runs it, and checks its exit status and what it
# printed.
# Usage: whole-runs.sh WINE CORVANE_EXE CORVANE_SETTINGS_EXE
set -uo pipefail
wine=$1
corvane=$2
settings=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
cases=0

# A user database on a local path: opening it needs the Firebird client.
parameters=$'[CONFIG]\r\nUtente=1\r\nDitta=query_esterno\r\nPercorsoDatabase=C:\\Corvane\\UTENTI.FDB\r\n'

# check NAME PROGRAM WITH_PARAMETERS STATUS STDOUT_TEXT STDERR_TEXT [ARGUMENTS...]
# Set for one call: beside (a file copied beside the program), errAlso (a second text standard
# error must hold), errAbsent (a text it must not hold).
check() {
    local name=$1 program=$2 withParameters=$3 status=$4 outText=$5 errText=$6
    shift 6
    local folder="$work/$name"
    mkdir -p "$folder"
    cp "$program" "$folder/"
    if [ "$withParameters" = yes ]; then
        printf '%s' "$parameters" >"$folder/ParametriCorvane.ini"
    fi
    if [ -n "${beside:-}" ]; then
        cp "$beside" "$folder/"
    fi
    # Read as a scheduler does, through cmd.exe's ERRORLEVEL.
    printf '@"%%~dp0%s" %s >"%%~dp0out" 2>"%%~dp0err" <NUL\r\n@>"%%~dp0status" echo %%ERRORLEVEL%%\r\n' \
        "$(basename "$program")" "$*" >"$folder/run.bat"
    (cd "$folder" && timeout 120 "$wine" cmd.exe /c run.bat </dev/null >/dev/null 2>&1)
    local actual
    actual=$(tr -d '\r\n ' <"$folder/status" 2>/dev/null)
    cases=$((cases + 1))
    local problem=""
    [ "$actual" = "$status" ] || problem="exit status $actual, expected $status"
    if [ -n "$outText" ] && ! grep -qF -- "$outText" "$folder/out"; then
        problem="$problem; standard output lacks \"$outText\""
    fi
    if [ -n "$errText" ] && ! grep -qF -- "$errText" "$folder/err"; then
        problem="$problem; standard error lacks \"$errText\""
    fi
    if [ -n "${errAlso:-}" ] && ! grep -qF -- "$errAlso" "$folder/err"; then
        problem="$problem; standard error lacks \"$errAlso\""
    fi
    if [ -n "${errAbsent:-}" ] && grep -qF -- "$errAbsent" "$folder/err"; then
        problem="$problem; standard error holds \"$errAbsent\""
    fi
    if [ -n "$problem" ]; then
        failures=$((failures + 1))
        echo "FAILED $name: $problem"
        echo "--- standard output"; cat "$folder/out"
        echo "--- standard error"; cat "$folder/err"
    else
        echo "ok $name"
    fi
}

# corvane: 0 the job succeeded, 1 any other end, 2 a command line it does not understand, as on
# Linux. (A check that passes needs a Firebird client: Debian has no Windows one.)
check help "$corvane" no 0 "Usage: corvane [options] [switch [numbers]]" "" --help
check short-help-headless "$corvane" no 0 "  -h, --help " "" --headless -h
check slash-question-mark "$corvane" no 0 "Usage: corvane [options] [switch [numbers]]" "" '/?'
check version "$corvane" no 0 "corvane " "" --version
check usage-error "$corvane" no 2 "" "--summary needs a file name" --summary
check missing-parameter-file "$corvane" no 1 "" "File ParametriCorvane.ini non esistente!"
check missing-firebird-client "$corvane" yes 1 "" "fbclient.dll was not found"
# A 32-bit client beside the 64-bit program is there, and named as not loadable: its path, the
# system's reason with its insert filled, the bitness needed. The library is made here, with no
# code in it, by the cross-compiler and the build machine's linker for 32-bit PE files.
mkdir -p "$work/client32"
printf 'int __stdcall start(void* a, unsigned b, void* c) { return a || b || c || 1; }\n' \
    >"$work/client32/fbclient.c"
x86_64-w64-mingw32-gcc -m32 -c -o "$work/client32/fbclient.o" "$work/client32/fbclient.c" &&
    ld -m i386pe -shared -e _start@12 -o "$work/client32/fbclient.dll" "$work/client32/fbclient.o"
beside="$work/client32/fbclient.dll" errAbsent="%1" \
    errAlso="): this program is 64-bit and needs the 64-bit fbclient.dll of Firebird 3 or later" \
    check firebird-client-32-bit "$corvane" yes 1 "" \
    '\firebird-client-32-bit\fbclient.dll cannot be loaded ('
check bad-number "$corvane" yes 1 "" "Result: failed" -ZurnoCentriCosto x
check failed-check "$corvane" yes 1 "Check failed: " "" --check
check check-usage-error "$corvane" yes 2 "" "is not a switch" --check -Nessuno

# --log: two runs in one folder append to one file, in UTF-8 with CR LF, each line stamped.
check log "$corvane" no 1 "" "" --log '"%~dp0corvane-log.txt"' -ImportQuilvan1
check log "$corvane" yes 1 "" "" --log '"%~dp0corvane-log.txt"' -ZurnoCentriCosto 5
log="$work/log/corvane-log.txt"
cases=$((cases + 1))
problem=""
[ "$(grep -c 'Run started: corvane .*, -ImportQuilvan1'$'\r''$' "$log")" = 1 ] || problem="first start"
[ "$(grep -c 'Run started: corvane .*, -ZurnoCentriCosto 5'$'\r''$' "$log")" = 1 ] ||
    problem="$problem; second start"
grep -q '  Error: File ParametriCorvane.ini non esistente! (looked for in .*\\log\\)'$'\r''$' "$log" ||
    problem="$problem; box"
grep -q '  .*fbclient\.dll' "$log" || problem="$problem; the second run's error"
[ "$(grep -c '  Result: ' "$log")" = 2 ] || problem="$problem; two summaries"
[ "$(grep -c '  Run ended, exit status 1'$'\r''$' "$log")" = 2 ] || problem="$problem; two ends"
lines=$(wc -l <"$log")
[ "$(grep -c $'\r$' "$log")" = "$lines" ] || problem="$problem; a line without CR LF"
[ "$(grep -cE '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}  ' "$log")" = "$lines" ] ||
    problem="$problem; a line without its time stamp"
if [ -n "$problem" ]; then
    failures=$((failures + 1))
    echo "FAILED log-appended: $problem"
    cat "$log"
else
    echo "ok log-appended ($lines lines)"
fi

# corvane-settings: 0 done, 1 failed, 2 a command line it does not understand.
check settings-help "$settings" no 0 "Usage: corvane-settings" "" --help
check settings-slash-question-mark "$settings" no 0 "Usage: corvane-settings" "" '/?'
check settings-usage-error "$settings" no 2 "" "" no-such-command
check settings-missing-parameter-file "$settings" no 1 "" "ParametriCorvane.ini" get-setting Archivio
check settings-missing-firebird-client "$settings" yes 1 "" "fbclient.dll" get-setting Archivio

echo "$((cases - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
