#!/usr/bin/env bash
# Coverage-guided fuzzing of the suite's readers with libFuzzer (clang).
#
#   scripts/fuzz.sh build [TARGET...]      configure build/fuzz and build the fuzzers
#   scripts/fuzz.sh run TARGET [SECONDS] [JOBS]
#                                          fuzz TARGET (default 900 s), then merge what
#                                          found new paths into fuzz/*/corpus/TARGET
#   scripts/fuzz.sh list                   the targets
#
# Every target's corpus is replayed under the sanitizers by scripts/test.sh
# (label "fuzz"); a campaign only adds to it. Crashes are written to
# build/fuzz/findings/TARGET/; once mended, copy each into the target's corpus
# so that the replay keeps it mended.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${ORVANE_FUZZ_BUILD_DIR:-build/fuzz}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(cd .. && pwd)} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

targets() {
  find fuzz -mindepth 3 -maxdepth 3 -path '*/corpus/*' -type d -printf '%f\n' | sort
}

folder_of() {
  local d
  d=$(find fuzz -mindepth 3 -maxdepth 3 -path "*/corpus/$1" -type d | head -n 1)
  [ -n "$d" ] || { echo "fuzz.sh: no target $1" >&2; exit 2; }
  dirname "$(dirname "$d")"
}

case ${1:-} in
  build)
    shift
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
      -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
      -DORVANE_FUZZ=ON -DORVANE_SANITIZE=address,undefined \
      -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=OFF ${ORVANE_FUZZ_ONLY:+-DORVANE_ONLY="$ORVANE_FUZZ_ONLY"} >/dev/null
    if [ $# -gt 0 ]; then
      cmake --build "$BUILD" --target "${@/%/_fuzzer}"
    else
      cmake --build "$BUILD" --target $(targets | sed 's/$/_fuzzer/')
    fi
    ;;
  run)
    name=${2:?target}; seconds=${3:-900}; jobs=${4:-1}
    folder=$(folder_of "$name")
    work="$BUILD/work/$name"; findings="$BUILD/findings/$name"
    mkdir -p "$work" "$findings"
    dict=()
    [ -f "$folder/dict/$name.dict" ] && dict=(-dict="$folder/dict/$name.dict")
    # One job runs in this process, its output on standard error: with -jobs
    # libFuzzer writes fuzz-<job>.log into the current folder, where two
    # campaigns at once would write the same file.
    parallel=()
    [ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
    # Leak checking stays on: a leak is a finding like a crash.
    ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
    "$BUILD/bin/${name}_fuzzer" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      "${parallel[@]}" -artifact_prefix="$findings/" -print_final_stats=1 \
      "$work" "$folder/corpus/$name" || true
    "$BUILD/bin/${name}_fuzzer" -merge=1 "$folder/corpus/$name" "$work" 2>&1 | tail -n 2
    ls "$findings"
    ;;
  list)
    targets
    ;;
  *)
    sed -n '2,14p' "$0"; exit 2 ;;
esac
