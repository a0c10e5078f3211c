#!/usr/bin/env bash
# Builds the game and starts it with the bundled problems as its working directory.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
bash "$racine/tools/install-deps.sh"
cmake -S "$racine" -B "$racine/build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$racine/build"
cd "$racine/problemes"
exec "$racine/build/zadimo"
