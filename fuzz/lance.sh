#!/bin/bash
# Runs libFuzzer targets one after the other, each for a given time, at low priority.
#   fuzz/lance.sh <build folder> <seconds per target> <target>...
# The build folder is configured with clang and -DKVN_FUZZ=ON. Each target starts from its
# seed corpus (fuzz/corpus/<target>, never written to) and the working corpus kept in
# <build>/fuzz/travail/<target>; a crashing input lands in <build>/fuzz/trouvailles/<target>/.
# The libFuzzer output of each run goes to <build>/fuzz/journal_<target>.txt.
set -u
ici=$(cd "$(dirname "$0")" && pwd)
build=$1
duree=$2
shift 2
for cible in "$@"; do
    prog="$build/fuzz/fuzz_$cible"
    [ -x "$prog" ] || { echo "$cible : $prog absent"; continue; }
    travail="$build/fuzz/travail/$cible"
    trouvailles="$build/fuzz/trouvailles/$cible"
    mkdir -p "$travail" "$trouvailles"
    options=(-rss_limit_mb=2048 -max_len="${KVN_MAX_LEN:-65536}" -timeout=20 -max_total_time="$duree"
             -print_final_stats=1 -artifact_prefix="$trouvailles/")
    [ -f "$ici/dictionnaires/$cible.dict" ] && options+=(-dict="$ici/dictionnaires/$cible.dict")
    [ "$cible" = image ] && options[1]=-max_len="${KVN_MAX_LEN:-1048576}"
    debut=$(date +%s)
    LSAN_OPTIONS="suppressions=$ici/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" nice -n 10 "$prog" "${options[@]}" "$travail" "$ici/corpus/$cible" > "$build/fuzz/journal_$cible.txt" 2>&1
    code=$?
    echo "$cible : code $code, $(( $(date +%s) - debut )) s, $(grep -E '^#[0-9]+.*(DONE|pulse)' "$build/fuzz/journal_$cible.txt" | tail -1)"
done
