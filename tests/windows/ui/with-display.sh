#!/usr/bin/env bash
# Runs a Windows program under Wine on a virtual X display of its own (xvfb-run), in the Wine
# prefix PREFIX, made on first use. The display tests cannot share the prefix of the runs
# without a display: a prefix's desktop keeps the display driver of the program that started
# it. For the same reason the prefix's Wine server is stopped afterwards: the next program gets
# another display. Every step is bounded in time.
# Usage: with-display.sh WINE PREFIX PROGRAM [ARGUMENTS...]
set -uo pipefail
wine=$1
export WINEPREFIX=$2
shift 2
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WAYLAND_DISPLAY

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    (unset DISPLAY; timeout 300 wineboot --init >/dev/null 2>&1; timeout 60 wineserver -w)
fi
# No window manager runs on the virtual display, and Wine waits two seconds for one each time
# it hides a window it leaves to the manager: it is told to place the windows itself.
if ! grep -q '^"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null; then
    (unset DISPLAY
     timeout 120 "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
     timeout 60 wineserver -w)
fi
# The Wine server goes before the display does, so that nothing is left talking to a display
# that has gone.
timeout 900 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash -c \
    '"$0" "$@"; status=$?; wineserver -k >/dev/null 2>&1; timeout 60 wineserver -w; exit $status' \
    "$wine" "$@"
status=$?
# Should the run have been cut short by the time limit.
wineserver -k >/dev/null 2>&1
exit "$status"
