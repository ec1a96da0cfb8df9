#!/usr/bin/env bash
# Builds the whole suite and runs every test. Does all the set-up it needs.
#
# One build: everything, with AddressSanitizer and UndefinedBehaviorSanitizer
# (optimised lightly, line tables only), and every test of every subsystem in
# it, with the leak checker on. The fuzz targets' stored corpora are replayed
# as tests of the same build (label fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
JOBS=${ORVANE_JOBS:-$(nproc)}

# The tests make their scratch folders under a folder whose name starts with a
# dot, as a build under ~/.cache or ~/.local would, and holds letters outside
# CP932 and a space, as a user's folders do: a check that takes a hidden folder
# for a "." step, or a path for CP932 text, fails here, not on a user's machine.
export ORVANE_TEST_TMPDIR=${ORVANE_TEST_TMPDIR:-$PWD/build/.scratch/tmp é ü 日本}

# The compiler cache keys its entries by paths relative to the folder that
# holds the checkout, so a fresh clone anywhere reuses what a build of the same
# sources in another checkout compiled.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(cd .. && pwd)}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

# lld links the suite's many test programs in a fraction of the time GNU ld takes.
LINK=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld
  -DCMAKE_MODULE_LINKER_FLAGS=-fuse-ld=lld)

BUILD=${ORVANE_BUILD_DIR:-build/ci}
# -O1 keeps the sanitized tests quick to run at half the compile time of -O2;
# line tables (-g1) are all the sanitizers' reports need. The benchmarks are
# left out: a sanitized timing means nothing (they are built in an optimised
# build, see README).
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DORVANE_SANITIZE=address,undefined -DORVANE_BUILD_BENCH=OFF "${LINK[@]}" >/dev/null
cmake --build "$BUILD" -j "$JOBS"

# Every program a test starts is sanitized too and reports to its standard
# error; a report fails the program (exit code 1 for a leak or a fault).
# The suppressions name only leaks inside Qt and the system's own libraries.
# Each test program runs once as a whole, with the environment and working
# folder CTest would give it: a sanitized process costs its start (the
# runtime, Qt, the libraries) once for all its tests instead of once a test,
# which takes the run from about 45 minutes to about 17 on two cores.
source scripts/sanitizer-env.sh
python3 scripts/run-test-programs.py "$BUILD" -j "$JOBS"
