#!/usr/bin/env bash
# Builds everything and runs every test: logic, windows (headless) and the real window
# under Xvfb.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
bash "$racine/tools/install-deps.sh"
cmake -S "$racine" -B "$racine/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build "$racine/build"
ctest --test-dir "$racine/build" --output-on-failure -j2
