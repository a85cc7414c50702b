#!/bin/bash
# orvan-run against R on five analyses of a comma-separated file of 32767 rows and 20 columns
# written by R (about 12 MB): each analysis is one run of orvan-run with its graphs written
# (--graphs), and one run of Rscript that reads the file, prints the same statistics and draws
# the same graphs as PNG files (headless_vs_r.R). The runs take turns, round after round, so
# that a load on the machine falls on all alike; the medians of the wall and processor (user
# and system) seconds are printed with the ratio R / orvan-run. Given a second build folder,
# its orvan-run takes its turn too, as "before".
#
#   bench/headless_vs_r.sh BUILD [ROUNDS] [BEFORE_BUILD]
set -euo pipefail
if [ $# -lt 1 ]; then
    sed -n '2,10p' "$0" >&2
    exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
after=$(cd "$1" && pwd)/bin/orvan-run
rounds=${2:-7}
before=${3:+$(cd "$3" && pwd)/bin/orvan-run}
command -v Rscript >/dev/null || { echo "Rscript is not installed" >&2; exit 2; }
work=$(mktemp -d /tmp/orvan-vs-r-XXXXXX)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

Rscript -e '
set.seed(2024); n <- 32767
d <- as.data.frame(matrix(rnorm(n * 20, 50, 10), n, 20, dimnames = list(NULL, paste0("x", 1:20))))
d$x1 <- 3 + 0.5 * d$x2 - 0.2 * d$x3 + 0.1 * d$x4 + rnorm(n)
d[sample(n, 50), "x5"] <- NA
write.csv(d, commandArgs(TRUE)[1], row.names = FALSE)' "$work/data.csv"

list=$'x2'
for k in $(seq 3 20); do list+=$'\r\n'x$k; done
analyses=(onevariable twosample simpleregression multipleregression multivariable)
declare -A fields=(
    [onevariable]="--command 32788 --field 1=x1"
    [twosample]="--command 32790 --field 1=x1 --field 2=x2"
    [simpleregression]="--command 32793 --field 1=x1 --field 2=x2"
    [multivariable]="--command 32787"
    [multipleregression]="--command 32794 --field 1=x1"
)

# Runs the command; appends "LABEL ANALYSIS WALL PROCESSOR" to the results.
timed() {
    local label=$1 analysis=$2
    shift 2
    rm -rf "$work/graphs" && mkdir "$work/graphs"
    /usr/bin/time -o "$work/time" -f "%e %U %S" "$@" >/dev/null 2>"$work/err" ||
        { echo "failed: $*" >&2; cat "$work/err" >&2; exit 1; }
    read -r wall user system <"$work/time"
    echo "$label $analysis $wall $user $system" >>"$work/results"
}
orvan() {
    local program=$1 analysis=$2 label=$3
    local extra=()
    case $analysis in
    multivariable) extra=(--field $'1=x1\r\nx2\r\nx3\r\nx4\r\nx5\r\n') ;;
    multipleregression) extra=(--field "2=$list") ;;
    esac
    # shellcheck disable=SC2086
    timed "$label" "$analysis" "$program" --data "$work/data.csv" ${fields[$analysis]} "${extra[@]}" \
        --graphs "$work/graphs"
}
for ((round = 0; round < rounds; ++round)); do
    for analysis in "${analyses[@]}"; do
        [ -n "$before" ] && orvan "$before" "$analysis" before
        orvan "$after" "$analysis" after
        timed R "$analysis" Rscript "$here/headless_vs_r.R" "$analysis" "$work/data.csv" "$work/graphs"
    done
done

# The times have a decimal point, which awk in a locale with a decimal comma would not read.
LC_ALL=C awk -v analyses="${analyses[*]}" '
function median(list, n,    i, j, t, v) {
    split(list, v, " ")
    for (i = 2; i <= n; ++i)
        for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
}
{ wall[$1, $2] = wall[$1, $2] " " $3; cpu[$1, $2] = cpu[$1, $2] " " ($4 + $5); count[$1, $2]++ }
END {
    split(analyses, names, " ")
    printf "%-20s %9s %9s %9s %8s %9s %9s %9s %8s\n", "analysis", "before s", "orvan s", "R s", "R/orvan",
           "cpu bef.", "cpu orvan", "cpu R", "R/orvan"
    for (k = 1; k in names; ++k) {
        a = names[k]
        wb = count["before", a] ? median(wall["before", a], count["before", a]) : 0
        cb = count["before", a] ? median(cpu["before", a], count["before", a]) : 0
        wo = median(wall["after", a], count["after", a]); co = median(cpu["after", a], count["after", a])
        wr = median(wall["R", a], count["R", a]); cr = median(cpu["R", a], count["R", a])
        printf "%-20s %9.3f %9.3f %9.3f %8.2f %9.3f %9.3f %9.3f %8.2f\n", a, wb, wo, wr, wr / wo, cb, co, cr, cr / co
        twb += wb; two += wo; twr += wr; tcb += cb; tco += co; tcr += cr
    }
    printf "%-20s %9.3f %9.3f %9.3f %8.2f %9.3f %9.3f %9.3f %8.2f\n", "all five", twb, two, twr, twr / two, tcb, tco, tcr, tcr / tco
}' "$work/results"
