#!/usr/bin/env bash
# The suite's main job on the bundled sample. Until the conversion program
# exists this builds everything and says which programs are not built yet.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD=${ORVANE_BUILD_DIR:-build/release}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
echo
echo "Built into $BUILD/bin:"
ls "$BUILD/bin" 2>/dev/null | sed 's/^/  /'
echo
missing=()
for p in recshift recbench layout; do
  [ -x "$BUILD/bin/$p" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Not built yet: ${missing[*]}; the batch conversion of the sample needs recshift."
fi
