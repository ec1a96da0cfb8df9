#!/usr/bin/env bash
# Runs the window tests under load, to show that none of them hangs or fails
# when the machine is slow.
#
#   scripts/stress-window-tests.sh [BUILD] [ROUNDS] [REPEATS]
#
# BUILD (default build/ci) is a built tree. Two parts:
#  1. the file-dialog test of the extraction dialog, started REPEATS times
#     (default 100) as CTest starts a test: in the background, standard input
#     from /dev/null, through env(1) with the test's environment;
#  2. every test labelled editor, convert, layoutdef, testfill or compopts,
#     ROUNDS times (default 5) through ctest -j2 on two cores that two busy
#     loops keep busy at the same time.
# Prints the counts of failures and time-outs; exits 1 if there were any.
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build/ci}
ROUNDS=${2:-5}
REPEATS=${3:-100}
CORES=${STRESS_CORES:-0,1}
LABELS='^(editor|convert|layoutdef|testfill|compopts)$'
bad=0

program="$BUILD/bin/extractdlg_tests"
filter='ExtractDialogTest.TheUnmatchedFileIsCheckedOnOkAndShortenedByBrowse'
if [[ -x "$program" ]]; then
  hangs=0
  fails=0
  for ((i = 1; i <= REPEATS; i++)); do
    timeout 60 /usr/bin/env QT_QPA_PLATFORM=offscreen ORVANE_SOURCE_DIR="$PWD" \
      ORVANE_BIN_DIR="$PWD/$BUILD/bin" "$program" --gtest_filter="$filter" \
      </dev/null >/tmp/stress-one.$$ 2>&1 &
    wait $!
    rc=$?
    if ((rc == 124)); then
      hangs=$((hangs + 1))
    elif ((rc != 0)); then
      fails=$((fails + 1))
      tail -n 20 /tmp/stress-one.$$
    fi
  done
  rm -f /tmp/stress-one.$$
  echo "$filter: $REPEATS runs, $hangs hung, $fails failed"
  ((hangs + fails)) && bad=1
else
  echo "no $program: build the tree first" >&2
  exit 2
fi

# Two busy loops on the cores the tests run on.
busy=()
for ((k = 0; k < 2; k++)); do
  taskset -c "$CORES" bash -c 'while :; do :; done' &
  busy+=($!)
done
trap 'kill "${busy[@]}" 2>/dev/null' EXIT

for ((round = 1; round <= ROUNDS; round++)); do
  log=$(mktemp)
  start=$(date +%s)
  taskset -c "$CORES" ctest --test-dir "$BUILD" -L "$LABELS" -j2 --output-on-failure >"$log" 2>&1
  end=$(date +%s)
  summary=$(grep -E 'tests passed|tests failed' "$log" | tail -n 1)
  timeouts=$(grep -c '\*\*\*Timeout' "$log")
  failed=$(grep -cE '\*\*\*Failed|\*\*\*Exception|Not Run' "$log")
  echo "round $round: $summary; $failed failed, $timeouts timed out; $((end - start)) s"
  if ((failed + timeouts)); then
    bad=1
    grep -E '\*\*\*(Timeout|Failed|Exception)|Not Run' "$log"
    echo "the round's output is kept in $log"
  else
    rm -f "$log"
  fi
done
exit $bad
