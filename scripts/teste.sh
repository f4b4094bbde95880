#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite through ctest; with
# KVN_SANITISEURS=1, then the sanitizer pass: the cores and their tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-san/ and run.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
debut=$(date +%s)
bash "$racine/scripts/installe.sh"

# 1. The whole program, warnings as errors, with the benchmarks.
bash "$racine/scripts/construit.sh" -DKVN_WERROR=ON -DKVN_BENCH=ON
cd "$racine/build"
ctest --output-on-failure -j "$(nproc)" --timeout 300

# 2. The cores under the sanitizers (widgets stay out: a pass over them costs more than
#    the CI time allows, and their cores are what reads outside data).
if [ "${KVN_SANITISEURS:-0}" = 1 ]; then
  lanceur=()
  command -v ccache >/dev/null && lanceur=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$racine" -B "$racine/build-san" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DKVN_SANITIZE=ON -DKVN_WERROR=ON -DKVN_BENCH=OFF "${lanceur[@]}" >/dev/null
  cmake --build "$racine/build-san" -j "$(nproc)" --target kvn_tests_coeur
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
  export LSAN_OPTIONS="suppressions=$racine/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  cd "$racine/build-san"
  ctest --output-on-failure -j "$(nproc)" --timeout 600 -L coeur
fi
echo "Tests terminés en $(( $(date +%s) - debut )) s."
