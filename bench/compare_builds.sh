#!/bin/bash
# Runs one benchmark program of two builds in turn, round after round, so that a load on the
# machine falls on both alike, and prints each benchmark's median wall and processor times of
# both builds with their ratio (after / before). COUNTERS names counters of the benchmarks (as
# their JSON output spells them) whose medians are printed as well, each as BENCHMARK:COUNTER.
#
#   bench/compare_builds.sh BEFORE_BUILD AFTER_BUILD PROGRAM [ROUNDS] [benchmark options...]
#   bench/compare_builds.sh ../before/build build onevariable_bench 9 --benchmark_filter=Fourteen
#   COUNTERS="item8_ms draw_ms" bench/compare_builds.sh ../before/build build module_analyses_bench 7 \
#       --benchmark_filter=ClusterAnalysis
set -euo pipefail
if [ $# -lt 3 ]; then
    sed -n '2,10p' "$0" >&2
    exit 2
fi
before=$1/bin/$3
after=$2/bin/$3
rounds=${4:-9}
shift $(($# < 4 ? $# : 4))
for program in "$before" "$after"; do
    [ -x "$program" ] || { echo "no program $program" >&2; exit 2; }
done
results=$(mktemp)
trap 'rm -f "$results"' EXIT
for ((round = 0; round < rounds; ++round)); do
    for build in before after; do
        program=$before
        [ $build = after ] && program=$after
        timed=$(wc -l <"$results")
        # JSON, one key a line: the CSV output stops at a benchmark whose counters differ from
        # the first one's. A run that failed (error_occurred) or reports no time is left out.
        "$program" --benchmark_format=json "$@" 2>/dev/null |
            LC_ALL=C awk -v build=$build -v counters="${COUNTERS:-}" '
                BEGIN { wanted = split(counters, counter, " ") }
                function value(line) { sub(/^[^:]*: */, "", line); sub(/,$/, "", line); gsub(/"/, "", line); return line }
                /^  "benchmarks": \[/ { inside = 1; next }
                !inside { next }
                /^    \{/ { name = real = cpu = unit = ""; failed = 0; delete seen; next }
                /^      "name": / && name == "" { name = value($0) }
                /^      "error_occurred": true/ { failed = 1 }
                /^      "real_time": / && real == "" { real = value($0) }
                /^      "cpu_time": / && cpu == "" { cpu = value($0) }
                /^      "time_unit": / && unit == "" { unit = value($0) }
                /^      "[^"]*": / {
                    key = $0; sub(/^ *"/, "", key); sub(/".*/, "", key)
                    for (c = 1; c <= wanted; ++c) if (key == counter[c]) seen[key] = value($0)
                }
                /^    \}/ {
                    if (name == "" || real == "" || failed) next
                    print build, name, real, cpu, unit
                    # A counter is a single figure: it stands as both times.
                    for (c = 1; c <= wanted; ++c)
                        if (counter[c] in seen) print build, name ":" counter[c], seen[counter[c]], seen[counter[c]], "-"
                }' >>"$results"
        [ "$(wc -l <"$results")" -gt "$timed" ] || { echo "no benchmark of $program timed" >&2; exit 1; }
    done
done
# awk reads and prints numbers by the locale: where the decimal mark is a comma it would read
# the JSON's 20.5 as 20. Both awk runs take the C locale's point.
LC_ALL=C awk '
function median(list, n,    i, j, t, v) {
    split(list, v, " ")
    for (i = 2; i <= n; ++i)
        for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
}
{
    key = $2
    if (!(key in unit)) { order[++names] = key; unit[key] = $5 }
    wall[$1, key] = wall[$1, key] " " $3; cpu[$1, key] = cpu[$1, key] " " $4; count[$1, key]++
}
END {
    printf "%-50s %5s %12s %12s %7s %12s %12s %7s\n", "benchmark", "unit", "before", "after", "ratio", "cpu before", "cpu after", "ratio"
    for (i = 1; i <= names; ++i) {
        key = order[i]
        if (!count["before", key] || !count["after", key]) {
            alone = alone sprintf("%s: timed in the %s build only\n", key, count["before", key] ? "before" : "after")
            continue
        }
        wb = median(wall["before", key], count["before", key]); wa = median(wall["after", key], count["after", key])
        cb = median(cpu["before", key], count["before", key]); ca = median(cpu["after", key], count["after", key])
        printf "%-50s %5s %12.3f %12.3f %7.3f %12.3f %12.3f %7.3f\n", key, unit[key], wb, wa, (wb > 0 ? wa / wb : 0), cb, ca, (cb > 0 ? ca / cb : 0)
    }
    printf "%s", alone
}' "$results"
