#!/usr/bin/env bash
# The suite's main job on the bundled sample: builds the conversion program
# and converts samples/customers.dat (EBCDIC records with text, zoned and
# packed items) in batch into an ASCII text file and a CSV file, with the
# settings and registry in a private folder.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
bash scripts/setup.sh
BUILD=${ORVANE_BUILD_DIR:-build/release}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_TESTS=OFF \
  -DORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target recshift
RECSHIFT="$ROOT/$BUILD/bin/recshift"

# A fresh run folder with the sample job, a private registry and work folder.
RUN="$ROOT/$BUILD/sample-run"
rm -rf "$RUN"
mkdir -p "$RUN/registry" "$RUN/work"
cp samples/customers.dat samples/*.lay samples/*.cif "$RUN/"
export ORVANE_REGISTRY="$RUN/registry"
export TMPDIR="$RUN/work"

status=0
for job in to-text to-csv; do
  echo
  echo "== recshift -B $job.cif"
  "$RECSHIFT" -B "$RUN/$job.cif" -C "$RUN" -F || status=$?
done

echo
echo "Input:  $RUN/customers.dat ($(stat -c %s "$RUN/customers.dat") bytes, EBCDIC)"
for out in customers.txt customers.csv; do
  echo
  echo "Output: $RUN/$out"
  if [ -f "$RUN/$out" ]; then head -n 5 "$RUN/$out" | tr -d '\r'; else echo "  (not written)"; fi
done
echo
echo "Log:    $RUN/work/RECSHIFT.LOG"
exit $status
