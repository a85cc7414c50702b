# bench/compare_builds.sh takes every benchmark of a program whose benchmarks report different
# counters (Google Benchmark's CSV output stops at the first such one), leaves out a failed run,
# passes the options after the rounds on, prints the medians of both builds with their ratio and
# names a benchmark one build alone has. A stand-in program of each build writes the JSON of four
# benchmarks, its times growing with each run. The script runs once in the environment's locale
# and once in one whose decimal mark is a comma (where that locale is installed), which must not
# change how it reads the times. Run by ctest with SCRIPT (the script) and WORK (a scratch folder) set.
file(REMOVE_RECURSE "${WORK}")
foreach(build before after)
  if(build STREQUAL "before")
    set(factor 1)
  else()
    set(factor 3)
  endif()
  file(WRITE "${WORK}/${build}/bin/fake_bench" "#!/bin/bash
[ \"$1\" = --benchmark_format=json ] && [ \"$2\" = --benchmark_filter=BM ] || exit 1
run=$(( $(cat \"$0.runs\" 2>/dev/null || echo 0) + 1 ))
echo $run >\"$0.runs\"
cat <<END
{
  \"context\": {
    \"name\": \"not a benchmark\",
    \"real_time\": 1
  },
  \"benchmarks\": [
    {
      \"name\": \"BM_Timed\",
      \"real_time\": $(( run * 10 * ${factor} )).0e+00,
      \"cpu_time\": 4.0000000000000000e+00,
      \"time_unit\": \"ms\",
      \"graph\": 1
    },
    {
      \"name\": \"BM_Counted/8\",
      \"real_time\": 5.0e+00,
      \"cpu_time\": $(( 2 * ${factor} )).25,
      \"time_unit\": \"us\",
      \"length\": 6.0543e+04,
      \"name\": \"a counter is no name\"
    },
    {
      \"name\": \"BM_${build}Only\",
      \"real_time\": 1.0e+00,
      \"cpu_time\": 1.0e+00,
      \"time_unit\": \"ms\"
    },
    {
      \"name\": \"BM_Failed\",
      \"error_occurred\": true,
      \"error_message\": \"no data\",
      \"real_time\": 1.0e+00,
      \"cpu_time\": 1.0e+00,
      \"time_unit\": \"ms\"
    }
  ]
}
END
")
  file(CHMOD "${WORK}/${build}/bin/fake_bench" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()

foreach(locale "" "de_DE.UTF-8")
  file(REMOVE "${WORK}/before/bin/fake_bench.runs" "${WORK}/after/bin/fake_bench.runs")
  set(environment)
  if(locale)
    set(environment LC_ALL=${locale})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment}
                          bash "${SCRIPT}" "${WORK}/before" "${WORK}/after" fake_bench 3 --benchmark_filter=BM
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "compare_builds.sh (locale '${locale}') failed (${result}): ${errors}\n${output}")
  endif()
  # Walls 10, 20, 30 before and 30, 60, 90 after: medians 20 and 60; processor times 2.25 and 6.25.
  foreach(expected
      "\nBM_Timed +ms +20\\.000 +60\\.000 +3\\.000 +4\\.000 +4\\.000 +1\\.000\n"
      "\nBM_Counted/8 +us +5\\.000 +5\\.000 +1\\.000 +2\\.250 +6\\.250 +2\\.778\n"
      "\nBM_afterOnly: timed in the after build only\n")
    if(NOT output MATCHES "${expected}")
      message(FATAL_ERROR "compare_builds.sh (locale '${locale}') printed no line matching '${expected}':\n${output}")
    endif()
  endforeach()
  if(output MATCHES "BM_Failed|not a benchmark|a counter is no name")
    message(FATAL_ERROR "compare_builds.sh printed a failed run or a name that is no benchmark's:\n${output}")
  endif()
endforeach()
