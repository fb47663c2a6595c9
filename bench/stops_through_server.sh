#!/usr/bin/env bash
# How long a stop takes through the Firebird server: ROUNDS stops (default 50) of each job at
# random moments of its run, each timed from SIGTERM to the end of the process, as the test
# StopThroughServer does with a few in CI. SIZE (default 4) multiplies each run's work: 4 gives
# the cutting-machine import 4,000 records and the carton import 4,000 cartons. Needs the built
# tests and the test servers:
#   . scripts/services.sh; services_start; bench/stops_through_server.sh 50 4; services_stop
set -euo pipefail
cd "$(dirname "$0")/.."
CORVANE_STOP_ROUNDS=${1:-50} CORVANE_STOP_SIZE=${2:-4} CORVANE_REQUIRE_SERVERS=1 \
    build/tests/test_app --gtest_filter='StopThroughServer.*' | grep -E 'stops|OK|FAILED'
