#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   BUILD_DIR          build folder (build)
#   CMAKE_EXTRA_ARGS   more arguments for the configure step
#   CTEST_EXTRA_ARGS   more arguments for ctest (for example -LE soak)
#   JOBS               parallel build and test jobs (the number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build="${BUILD_DIR:-build}"
jobs="${JOBS:-$(nproc)}"
cmake -S . -B "$build" -G Ninja -DTARNHOLLOW_WERROR=ON ${CMAKE_EXTRA_ARGS:-}
cmake --build "$build" -j "$jobs"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j "$jobs" ${CTEST_EXTRA_ARGS:-}
