#!/usr/bin/env bash
# Builds the source layer's tests and the log file's test under the address (leaks included) and
# undefined-behaviour sanitizers, in build-sanitize/, and runs them; any report fails the run.
# Not part of CI. For the PostgreSQL cases, run it with the test servers started:
#   . scripts/services.sh; services_start; CORVANE_REQUIRE_SERVERS=1 scripts/sanitize-source.sh
# Each test runs in a process of its own, as under CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=$root/build-sanitize
compiler=g++
if command -v ccache >/dev/null; then
    compiler="ccache g++"
fi
mkdir -p "$out"
cat >"$out/Makefile" <<MAKE
FLAGS := -std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined \\
    -fno-sanitize-recover=undefined -I$root/src -I$root/tests -I$root/tests/platform/source \\
    -DCORVANE_SOURCE_DIR=\\"$root\\" -DCORVANE_BINARY_DIR=\\"$root/build\\"
LIB := \$(wildcard $root/src/platform/source/*.cpp) \$(wildcard $root/src/platform/rtl/*.cpp) \\
    $root/tests/support/TempDir.cpp $root/tests/support/Script.cpp
obj = \$(patsubst $root/%.cpp,$out/%.o,\$(1))
all: $out/test_source $out/test_log
$out/%.o: $root/%.cpp
	@mkdir -p \$(dir \$@)
	$compiler \$(FLAGS) -c \$< -o \$@
$out/test_source: \$(call obj,\$(LIB) \$(wildcard $root/tests/platform/source/*.cpp))
	g++ -fsanitize=address,undefined \$^ -o \$@ -lgtest -lgtest_main -lodbc -pthread
$out/test_log: \$(call obj,\$(LIB) $root/tests/platform/rtl/AnsiTextFile_test.cpp)
	g++ -fsanitize=address,undefined \$^ -o \$@ -lgtest -lgtest_main -lodbc -pthread
MAKE
make -s -f "$out/Makefile" -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
for program in "$out/test_source" "$out/test_log"; do
    for test in $("$program" --gtest_list_tests | awk '/^[^ ]/ {suite = $1} /^  / {print suite $1}'); do
        if ! log=$("$program" --gtest_filter="$test" 2>&1); then
            echo "FAILED $test"
            echo "$log" | grep -E "Sanitizer|runtime error|Failure" -A8 | head -40
            failed=1
        fi
    done
done
if [ "$failed" = 0 ]; then
    echo "sanitize-source: every test passed, no sanitizer report"
fi
exit "$failed"
