#!/usr/bin/env bash
# Builds the whole suite and runs every test. Does all the set-up it needs.
#
# Two builds: first the memory-safety build (AddressSanitizer and
# UndefinedBehaviorSanitizer) of the XML library's base, parser and node layers, then
# the full build with every test of every subsystem.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
JOBS=${ORVANE_JOBS:-$(nproc)}

# The tests make their scratch folders under a folder whose name starts with a
# dot, as a build under ~/.cache or ~/.local would: a check that takes a
# hidden folder for a "." step fails here, not only on a user's machine.
export ORVANE_TEST_TMPDIR=${ORVANE_TEST_TMPDIR:-$PWD/build/.scratch/tmp}

# The compiler cache keys its entries by paths relative to the folder that
# holds the checkout, so a fresh clone anywhere reuses what a build of the same
# sources in another checkout compiled.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(cd .. && pwd)}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

# Both builds link with lld: the suite's many test programs link in a fraction
# of the time GNU ld takes.
LINK=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld
  -DCMAKE_MODULE_LINKER_FLAGS=-fuse-ld=lld)

# The sanitizer build builds the folders whose tests it runs (label xml); the
# platform libraries come in as their dependencies, the platform's own tests
# and tools (never run here) are left out.
ASAN=${ORVANE_ASAN_BUILD_DIR:-build/asan}
ASAN_FOLDERS=(xml/base xml/parser xml/dom xml/xslt xml/com outside/xmlmsgjp outside/xmlmsgen)
cmake -S . -B "$ASAN" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${LINK[@]}" \
  -DORVANE_SANITIZE=address,undefined -DORVANE_BUILD_BENCH=OFF \
  -DORVANE_ONLY="platform;$(IFS=';'; echo "${ASAN_FOLDERS[*]}")" >/dev/null
cmake --build "$ASAN" -j "$JOBS" --target "${ASAN_FOLDERS[@]/%//all}"
# Under the sanitizers each test program runs once as a whole (all its tests in
# one process; a sanitized start costs a quarter of a second), which also shows
# that no test leans on a process of its own; the full build below runs every
# test in a process of its own through CTest.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  python3 scripts/run-test-programs.py "$ASAN" -L xml -j "$JOBS"

BUILD=${ORVANE_BUILD_DIR:-build/ci}
# Optimised as users build it, with line tables only (-g1): full debug
# information costs up to a third of a test file's compile time and most of
# the link time. GCC's code does not depend on the -g level.
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  "${LINK[@]}" >/dev/null
cmake --build "$BUILD" -j "$JOBS"
ctest --test-dir "$BUILD" -j "$JOBS" --output-on-failure
