#!/bin/bash
# Runs every module analysis through orvan-run on the shipped samples and keeps what it prints,
# so that two builds can be compared byte for byte:
#
#   tests/tools/module_runs.sh run BUILD_DIR OUT_DIR   each run's printed text (every text pane,
#                                                      the Commentator's paragraphs, the item
#                                                      names) as OUT_DIR/NAME.txt and its graph
#                                                      panes as OUT_DIR/NAME/item-N.svg and .wmf
#   tests/tools/module_runs.sh diff BEFORE AFTER       the differences of two such folders;
#                                                      exit status 0 when there are none
#
# A run's clock is stopped (--time), so random numbers, run orders and stamps repeat; the folder
# a run works in is written as <work> wherever a pane names it. A run that ends with an error
# keeps its error stream and exit status in NAME.txt too. Where the samples lack the shape an
# analysis needs (life-table intervals) a file of tests/data is used.

set -u

usage()
{
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
samples=$source_dir/samples
clock=1700000000

# orvan STEP ARGUMENTS...: one run of orvan-run in the run's folder, its printed text, error
# stream and exit status appended to the run's text under a line naming the step.
orvan()
{
    local step=$1
    shift
    printf '=== %s\n' "$step" >>"$text"
    (cd "$work" && "$program" --time "$clock" "$@") >>"$text" 2>"$work/stderr"
    local status=$?
    if [ -s "$work/stderr" ]; then
        printf '=== error stream\n' >>"$text"
        cat "$work/stderr" >>"$text"
    fi
    printf '=== exit status %d\n' "$status" >>"$text"
}

# run NAME DATA ARGUMENTS...: one analysis, launched with every item, its graphs written and
# its Casebook saved; the Casebook reopened (the window's title, the begin-again); Save Results
# of its first result with the saved column; and row 3 excluded, as the Exclude command does. DATA is a sample's name, a design saved
# by `design`, a path, or - for none.
run()
{
    local name=$1 data=$2
    shift 2
    local graphs=$out/$name
    work=$out/.work/$name
    text=$out/$name.txt
    mkdir -p "$graphs" "$work"
    local -a input=()
    case $data in
    -) ;;
    /*) input=(--data "$data") ;;
    *.kdx) input=(--data "$out/.work/$data") ;;
    *) input=(--data "$samples/$data") ;;
    esac
    orvan launch --commentator on --graphs "$graphs" "${input[@]}" "$@" --save-casebook "$work/casebook.vxp"
    orvan reopened --commentator on --items 1 --casebook "$work/casebook.vxp"
    orvan "save results" --commentator on --items 1 "${input[@]}" "$@" --save-results 107=SAVED \
        --save-data "$work/saved.csv"
    [ -f "$work/saved.csv" ] && cat "$work/saved.csv" >>"$text"
    orvan "row 3 excluded" --commentator on --items 1 "${input[@]}" "$@" --exclude 3
    rm -f "$graphs"/*.png
    rmdir "$graphs" 2>/dev/null
    # Paths of the run's own folders read the same in every output folder.
    local file
    for file in "$text" "$graphs"/*.svg; do
        [ -f "$file" ] && sed -i -e "s#$work#<work>#g" -e "s#$out/.work#<work>#g" -e "s#$out#<out>#g" "$file"
    done
    printf '%s\n' "$name"
}

# design NAME KDX ARGUMENTS...: creates a design (its design-attributes window is a run of its
# own) and saves it as KDX for the runs that analyse it.
design()
{
    local name=$1 kdx=$2
    shift 2
    run "$name" - --command 32901 "$@"
    (cd "$out/.work/$name" && "$program" --time "$clock" --command 32901 "$@" --save-data "$out/.work/$kdx" >/dev/null)
}

# typed COLUMN ROWS: --type steps filling the column's first ROWS cells with fixed responses.
typed()
{
    local column=$1 rows=$2 r
    for ((r = 1; r <= rows; ++r)); do
        printf -- '--type\n%s,%s=%s\n' "$column" "$r" "$(((r * 37) % 11 + r))"
    done
}

run_all()
{
    local CRLF=$'\r\n'
    local -a iris4=("Sepal.Leng${CRLF}Sepal.Widt${CRLF}Petal.Leng${CRLF}Petal.Widt")
    local k='COUNT(0,149,1)'
    local -a study=(--input "116=TRUNCATE($k/50)" --input "122=TRUNCATE(($k-50*TRUNCATE($k/50))/5)"
                    --input "261=$k-5*TRUNCATE($k/5)" --input 265=Sepal.Leng)
    local -a monthly=(--input 116=passengers --input 178=1 --input 142=1/49 --input 143=12)

    # Quality control.
    run pareto iris.kd3 --command 32875 --input 116=Species
    run capability airquality.kd3 --command 32876 --input 116=Temp --input 122=100 --input 261=80 --input 265=60
    run xbar_r airquality.kd3 --command 32877 --input 116=Temp --input 265=5
    run xbar_s airquality.kd3 --command 32878 --input 116=Temp --input 265=5
    run xbar_s2 airquality.kd3 --command 32879 --input 116=Temp --input 265=5
    run individuals airquality.kd3 --command 32880 --input 116=Temp
    run p_chart iris.kd3 --command 32881 --field 1=Petal.Widt/3 --field 2=50
    run np_chart mtcars.kd3 --command 32882 --field 1=carb --field 2=10
    run u_chart mtcars.kd3 --command 32883 --field 1=carb --field 2=gear
    run c_chart mtcars.kd3 --command 32884 --field 1=carb
    run ma_chart airquality.kd3 --command 32885 --input 116=Temp --input 265=5
    run ewma_chart airquality.kd3 --command 32886 --input 116=Temp --input 265=5
    run cusum_chart airquality.kd3 --command 32887 --input 116=Temp --input 265=5
    run mv_chart iris.kd3 --command 32888 --input "116=$iris4"
    run gage_setup iris.kd3 --command 32889 --input 141=2 --input 142=4 --input 143=3
    run quality_custom_chart iris.kd3 --command 32890 --input 141=Top
    run ma_individuals airquality.kd3 --command 32891 --input 116=Temp
    run ewma_individuals airquality.kd3 --command 32892 --input 116=Temp
    run cusum_individuals airquality.kd3 --command 32893 --input 116=Temp
    run gage_range iris.kd3 --command 32894 --input 116=Sepal.Leng --input 122=Petal.Leng
    run gage_average_range iris.kd3 --command 32895 "${study[@]}"
    run gage_anova iris.kd3 --command 32896 "${study[@]}"

    # Time series.
    run time_describe AirPassengers.kd3 --command 32897 "${monthly[@]}"
    run smoothing AirPassengers.kd3 --command 32898 "${monthly[@]}"
    run decomposition AirPassengers.kd3 --command 32899 "${monthly[@]}"
    run forecasting AirPassengers.kd3 --command 32900 "${monthly[@]}"

    # Design of experiments: the three design classes and the analyses of two experiments.
    design screening_design screening.kdx
    design surface_design surface.kdx --dialog 570:177=1
    design mixture_design mixture.kdx --dialog 570:178=1 --dialog 570:142=3 --dialog 572:141=y --dialog 574:347=1 \
        --dialog 640:177=1 --dialog 640:107=1 --dialog 640:108=0
    local -a screening mixture
    mapfile -t screening < <(typed 5 8)
    mapfile -t mixture < <(typed 5 10)
    run experiment screening.kdx "${screening[@]}" --command 32904 --input 116=Var_1
    run mixture_experiment mixture.kdx "${mixture[@]}" --command 32904 --input 116=y

    # Multivariate methods.
    run components iris.kd3 --command 32905 --input "116=$iris4"
    run factor mtcars.kd3 --command 32906 --input "116=mpg${CRLF}disp${CRLF}hp${CRLF}drat${CRLF}wt${CRLF}qsec"
    run cluster iris.kd3 --command 32907 --input "116=$iris4"
    run discriminant iris.kd3 --command 32908 --input 116=Species --input "671=$iris4"
    run canonical mtcars.kd3 --command 32909 --input "116=disp${CRLF}hp${CRLF}wt" --input "671=mpg${CRLF}qsec"

    # The second basic module.
    run one_sample_tests mtcars.kd3 --command 32926
    run one_sample_size mtcars.kd3 --command 32927
    run two_sample_tests mtcars.kd3 --command 32928
    run two_sample_size mtcars.kd3 --command 32929
    run polynomial mtcars.kd3 --command 32930 --input 116=mpg --input 122=wt
    run variance_components mtcars.kd3 --command 32931 --input 116=mpg --input "122=cyl${CRLF}gear${CRLF}"
    run probability mtcars.kd3 --command 32932 --input 504=1 --option 1:141=10

    # Regression models.
    run glm iris.kd3 --command 32963 --field 1=Sepal.Leng --field 2=Species --field 3=Petal.Leng \
        --field "6=A${CRLF}B${CRLF}A*B"
    run calibration mtcars.kd3 --command 32964 --field 1=mpg --field 2=wt
    run compare_lines mtcars.kd3 --command 32965 --field 1=mpg --field 2=wt --field 3=am
    run model_selection mtcars.kd3 --command 32966 --field 1=mpg --field "2=wt${CRLF}hp${CRLF}disp${CRLF}qsec"
    run nonlinear mtcars.kd3 --command 32967 --field 1=mpg --field "2=a*EXP(b*wt)" --dialog 781:141=40 \
        --dialog 781:142=-0.3
    run ridge mtcars.kd3 --command 32968 --field 1=mpg --field "2=wt${CRLF}hp${CRLF}disp"
    run logistic mtcars.kd3 --command 32969 --field 1=am --field "3=wt${CRLF}hp"

    # The third basic module.
    run uncensored faithful.kd3 --command 32829 --input 116=waiting
    run response_surfaces mtcars.kd3 --command 32976 --input 142=1 --input 144=1 --input "261=x*y"
    run dot_diagram faithful.kd3 --command 32977 --input 116=eruptions
    run bubble_chart mtcars.kd3 --command 32978 --input 261=wt --input 122=mpg --input 265=hp
    run rowwise mtcars.kd3 --command 32980 --input "116=mpg${CRLF}qsec${CRLF}"
    run censored airquality.kd3 --command 32981 --input 116=Temp --input "122=Temp > 90"
    run subset iris.kd3 --command 32984 --input 116=Petal.Leng --input 122=Species
    run custom_chart mtcars.kd3 --command 32786
    run life_intervals "$source_dir/tests/data/tervale/intervals.csv" --command 32987 --input 116=W \
        --input "122=F${CRLF}" --input "261=C${CRLF}"
    run weibull airquality.kd3 --command 32988 --input 116=Wind
    run life_times airquality.kd3 --command 33006 --input 116=Wind --input 261=Month
}

case ${1:-} in
run)
    [ $# -eq 3 ] || usage
    program=$(cd "$2" && pwd)/bin/orvan-run
    [ -x "$program" ] || { echo "no $program" >&2; exit 2; }
    mkdir -p "$3" || exit 2
    out=$(cd "$3" && pwd)
    rm -rf "${out:?}"/*
    run_all
    rm -rf "$out/.work"
    ;;
diff)
    [ $# -eq 3 ] || usage
    if diff -r "$2" "$3"; then
        echo "no differences in $(find "$2" -type f | wc -l) files"
    else
        exit 1
    fi
    ;;
*)
    usage
    ;;
esac
