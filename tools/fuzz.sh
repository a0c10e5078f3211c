#!/usr/bin/env bash
# Builds the fuzz targets with clang (build-fuzz/) and runs each for SECONDS seconds (60 when
# not given), from the seeds in fuzz/graines/. Any crash, leak, undefined behaviour, broken
# invariant or input taking more than 10 s fails the script, and the input that did it is left
# in build-fuzz/ as crash-*, leak-* or timeout-*.
#   bash tools/fuzz.sh [SECONDS]
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
secondes="${1:-60}"
construction="$racine/build-fuzz"

cmake -S "$racine" -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER=clang++ -DZADIMO_FUZZ=ON -DBUILD_TESTING=OFF -DZADIMO_BENCHMARKS=OFF \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON > /dev/null
cmake --build "$construction" --target fuzz_probleme fuzz_lignes fuzz_courriel fuzz_outil_creer

# Each target's corpus grows in the build folder; the seeds in the repository stay as they are.
fuzzer() {
  local cible="$1" graines="$2"
  shift 2
  mkdir -p "$construction/corpus/$cible"
  echo "== $cible: $secondes s"
  (cd "$construction" && "./fuzz/$cible" -max_total_time="$secondes" -timeout=10 \
    -print_final_stats=1 "$@" "corpus/$cible" "$racine/fuzz/graines/$graines")
}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Without a maximum length libFuzzer grows its inputs from the seeds' sizes and never gets near
# the 64 KiB bound of a problem file's lines: these two may go just past it.
longueur_fichier=$((64 * 1024 + 64))
fuzzer fuzz_probleme probleme -max_len="$longueur_fichier"
fuzzer fuzz_lignes lignes -dict="$racine/fuzz/lignes.dict" -max_len="$longueur_fichier"
fuzzer fuzz_courriel courriel
fuzzer fuzz_outil_creer outil_creer
