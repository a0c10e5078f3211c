#!/usr/bin/env bash
# Runs the tests once more under the sanitizers, each set in a build folder of its own:
#   build-asan/  the whole suite under AddressSanitizer, leaks included, and
#                UndefinedBehaviorSanitizer;
#   build-tsan/  the game's threads under ThreadSanitizer: the about window's ticker, the mail
#                window's checks and transfer, sent and stopped (against the real SMTP servers
#                too, TLS included), the sound output closed when silent and opened again,
#                and the drawing mode's search, answered and forgotten.
# Every report fails the test it comes from, and so this script. The few reports of libraries
# that are not ours are suppressed in tools/sanitiseurs/, each with its reason.
#   bash tools/sanitiseurs.sh
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
suppressions="$racine/tools/sanitiseurs"

construire() {
  local dossier="$racine/$1" sanitiseurs="$2"
  shift 2
  cmake -S "$racine" -B "$dossier" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZADIMO_SANITISEURS="$sanitiseurs" -DZADIMO_BENCHMARKS=OFF \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON > /dev/null
  cmake --build "$dossier" "$@"
}

# Set before building: finding the tests runs the test programs.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$suppressions/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
construire build-asan address,undefined
# AddressSanitizer intercepts dlopen, and the loader then looks for the sound and mail modules
# along the sanitizer runtime's run path instead of the program's: name their folder here.
LD_LIBRARY_PATH="$racine/build-asan/modules${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
  ctest --test-dir "$racine/build-asan" --output-on-failure -j2

export TSAN_OPTIONS="suppressions=$suppressions/tsan.supp:second_deadlock_stack=1"
construire build-tsan thread --target test_windows quitter_apropos_ouvert test_mail_reseau \
  test_services zadimo_sons test_app
ctest --test-dir "$racine/build-tsan" --output-on-failure \
  -R '^(MixeurReel\.|Apropos\.|FenetreCourrier\.|EnvoiReel\.|LesSixEtapes/RefusFenetre\.|LesTroisFacons/SortieEnCoursDEnvoi\.|LesChemins/Soumission\.|LesRefus/Certificat\.|RechercheDessin\.)'
